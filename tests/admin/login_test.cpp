#include "admin/win_login.h"

#include <QDir>
#include <QFile>

#include "admin/win_confirm_new_pass.h"
#include "admin/win_user_validation.h"
#include "data/db_server.h"
#include "data/shared_tables.h"
#include "data/user_accounts.h"
#include "foundation/globals.h"
#include "foundation/system_info.h"
#include "platform/system/files.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/office.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

class LoginTest : public OfficeTest {
protected:
    LoginTest() { WinLogin::LastLoginName.clear(); }

    /// Plays another computer on which the administrator is logged in, or, with another `holder`, where that
    /// user changes him, after his last login there.
    std::unique_ptr<DBServer> HoldAdministrator(int holder = kAdministratorID) {
        VOUnlockDB(kSecuri);
        auto other = std::make_unique<DBServer>(PathOf(kSecuri));
        Must((*other)->LockRecord());
        VOFieldsPut(*other, {{"WORKSTAT", "TILL-2"}, {"KUNCI_OLEH", holder}});
        VOCommitDB(*other);
        return other;
    }

    WindowDriver driver;
    WinLogin window{nullptr};
};

TEST_F(LoginTest, LeavesTheUserCurrentStampedAndLocked) {
    const int id = AddUser("Sari");
    driver.Open(window);
    EXPECT_EQ(UserActiveGet(), 0);
    EXPECT_FALSE(IsRecordLockedByOthers(DBServer(PathOf(kSecuri)))) << "the last login's lock";

    driver.Type("sari\nSecret\n\n\n");
    EXPECT_EQ(user.TakeTexts(), QStringList{"Wrong Password !"});
    EXPECT_FALSE(window.Login);
    driver.Type("secret\n\n\n");

    EXPECT_TRUE(window.Login && window.IsClosed());
    EXPECT_EQ(PasswordGet(), "secret####");
    const DBServer other(PathOf(kSecuri));
    VOGoto(other, kSecuri->Record());
    EXPECT_TRUE(IsRecordLockedByOthers(other));
    EXPECT_EQ(other.Int("KUNCI_OLEH"), id);
    EXPECT_EQ(other.Text("JAM_KUNCI"), "10:30:00");
    EXPECT_EQ(other.Text("WORKSTAT"), VOGetComputerName().trimmed());

    WinLogin next(nullptr);
    driver.Open(next);
    EXPECT_EQ(next.oDCNamaUser.CurrentText(), "Sari");
}

TEST_F(LoginTest, OkNeedsAKnownNameAndAPassword) {
    AddUser("Sari");
    driver.Open(window);
    const struct {
        QString name, password, message;
        bool enabled;
    } cases[] = {{"SARI ", "x", "", true},
                 {"sar", "x", "Unregistered User !", false},
                 {"sari", "  ", "", false},
                 {" sari", "x", "Unregistered User !", false}};
    for (const auto& each : cases) {
        driver.TypeInto("NamaUser", "\b" + each.name);
        driver.TypeInto("Password", "\b" + each.password);
        EXPECT_EQ(window.oDCMessage.Caption(), each.message) << qPrintable(each.name);
        EXPECT_EQ(window.oCCButtonOk.IsEnable(), each.enabled) << qPrintable(each.name);
    }
}

TEST_F(LoginTest, ANameChangedAfterItsLookUpDoesNotLogTheFirstUserIn) {
    AddUser("Sari");
    driver.Open(window);
    driver.Type("sari\nsecret");
    driver.TypeInto("NamaUser", "nobody");
    window.oCCButtonOk.Click();
    EXPECT_FALSE(window.Login);
}

TEST_F(LoginTest, ATemporaryPasswordIsReplacedOnceConfirmed) {
    const QString rights = Credentials::Of(kSecuri).rights;
    driver.Open(window);
    driver.Type("admin\n864\n");
    ASSERT_EQ(driver.Focused(), "PasswordBaru");

    driver.WhenOpens<WinConfirmNewPass>([&](WinConfirmNewPass& confirmation) {
        EXPECT_EQ(driver.LayoutFaults(confirmation), QStringList());
        driver.Type("tiger2\n\n");
        EXPECT_EQ(user.LastText(), "Password Baru yang anda masukkan tidak sama !");
        driver.Press(Qt::Key_Escape);
    });
    driver.Type("tiger\n\n");
    EXPECT_FALSE(window.IsClosed() || HoldsLock(kSecuri));
    EXPECT_TRUE(Credentials::Of(kSecuri).Accepts("864"));

    driver.WhenOpens<WinConfirmNewPass>([&](WinConfirmNewPass&) { driver.Type("tiger\n\n"); });
    driver.Click("ButtonOk");
    EXPECT_TRUE(window.Login);
    const DBServer stored(PathOf(kSecuri));
    EXPECT_TRUE(Credentials::Of(stored).Accepts("tiger"));
    EXPECT_EQ(Credentials::Of(stored).rights, rights);
    EXPECT_FALSE(stored.Logic("PASSRESET"));
}

// The login lock is the record's lock, which a change on another computer takes too: the refusal, at once,
// says which holds it.
TEST_F(LoginTest, AUserHeldElsewhereIsRefusedAtOnceSayingWhy) {
    const struct {
        int holder;
        QString refusal;
    } cases[] = {{kAdministratorID, "You are already log on PC: TILL-2"},
                 {AddUser("Sari"), "Being changed on another PC, try again"}};
    for (const auto& [holder, refusal] : cases) {
        const auto other = HoldAdministrator(holder);
        WinLogin login(nullptr);
        driver.Open(login);
        driver.Type("admin\n864\n\n\n");
        EXPECT_EQ(login.oDCMessage.Caption(), refusal);
        EXPECT_EQ(user.TakeTexts(), QStringList{refusal});
        EXPECT_FALSE(login.Login);
        EXPECT_EQ(user.waits, 0);
        login.ButtonTutup();
    }
}

TEST_F(LoginTest, ALockLostDuringTheConfirmationWritesNothing) {
    std::unique_ptr<DBServer> other;
    driver.Open(window);
    driver.WhenOpens<WinConfirmNewPass>([&](WinConfirmNewPass&) {
        other = HoldAdministrator();
        driver.Type("tiger\n\n");
    });
    driver.Type("admin\n864\ntiger\n\n");
    EXPECT_EQ(user.LastText(), "System failed to lock record 1, alias : M_SECURI !");
    EXPECT_FALSE(window.Login);
    EXPECT_TRUE(Credentials::Of(kSecuri).Accepts("864"));
}

// Another computer stopped in a write of the users keeps the name's look-up out: No leaves the window up
// with what was typed, says that the user was not read, never that there is no such user or that the
// password is wrong, offers no new password for the user found before, and OK looks the name up again.
TEST_F(LoginTest, ALoginKeptOutByAnotherComputerLeavesTheWindowWithWhatWasTypedOnNo) {
    AddUser("Sari");
    driver.Open(window);
    driver.Type("admin\n"); // whose temporary password asks for a new one
    const QString asked = "Try again? If not, what was typed stays, and nobody is logged in.";
    const auto leaving_the_name = [&] {
        driver.TypeInto("NamaUser", "\bsari");
        driver.TypeInto("Password", "secret");
        driver.Press(Qt::Key_Tab);
    };
    const auto ok = [&] { driver.Click("ButtonOk"); };
    for (const auto& act : {std::function<void()>(leaving_the_name), std::function<void()>(ok)}) {
        EXPECT_THAT(RefusedWhileKeptOut(kSecuri, act), testing::ElementsAre(Holds(asked)));
        EXPECT_EQ(window.oDCMessage.Caption(), "User not read, another computer is writing");
        EXPECT_EQ(std::tuple(window.oDCNamaUser.CurrentText(), window.oDCPassword.CurrentText()),
                  std::tuple(QString("sari"), QString("secret")));
        EXPECT_TRUE(window.oCCButtonOk.IsEnable());
        EXPECT_FALSE(window.oDCSelectPasswordBaru.Value().AsLogic());
        EXPECT_FALSE(window.Login || window.IsClosed());
        EXPECT_EQ(UserActiveGet(), 0);
    }
    ok();
    EXPECT_TRUE(window.Login && window.IsClosed());
    EXPECT_EQ(user.TakeTexts(), QStringList());
}

TEST_F(LoginTest, ValidationChecksThePasswordWithoutLoggingIn) {
    const auto other = HoldAdministrator();
    WinUserValidation validation(nullptr);
    validation.DefaultUser = "Admin";
    driver.Open(validation);
    EXPECT_EQ(driver.LayoutFaults(validation), QStringList());
    driver.Type("\n86\n\n");
    EXPECT_EQ(user.LastText(), "Wrong Password !");
    EXPECT_FALSE(validation.Validated);
    driver.Type("864\n\n");
    EXPECT_TRUE(validation.Validated && validation.IsClosed());
    EXPECT_EQ(UserActiveGet(), kAdministratorID);
}

TEST_F(LoginTest, AGarbledNameHasTheUsersIndexBuiltAtTheNextStart) {
    AddUser("Sari");
    CloseAllDB();
    const QString table = PathOf(kSecuri), index = sys::WithExtension(table, ".CDX");
    QFile garbled(table);
    ASSERT_TRUE(garbled.open(QIODevice::ReadWrite));
    garbled.seek(garbled.readAll().indexOf("Sari") + 1);
    garbled.write("\xFF\x01");
    garbled.close();
    DBSecuriOpen(true);

    driver.Open(window);
    driver.TypeInto("NamaUser", "sari");
    EXPECT_THROW(std::ignore = window.CheckUser(), ProgramEnded);
    EXPECT_THAT(user.LastText(),
                Begins("Index File Corrupt !!! \r\nFile Name : " + QDir::toNativeSeparators(index)));
    EXPECT_THAT(user.LastText(),
                Holds("\r\nPress OK, then start the program again: the index will be built again."));
    EXPECT_FALSE(QFile::exists(index));
    EXPECT_TRUE(sandbox.Read("QZ2DB/" + sys::FileNameOf(table)).contains("S\xFF\x01i      Mr Sari"));
}

} // namespace
