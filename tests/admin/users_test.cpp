#include <gmock/gmock.h>

#include "admin/user_forms.h"
#include "admin/win_security.h"
#include "data/db_server.h"
#include "foundation/globals.h"
#include "foundation/registry_helpers.h"
#include "platform/system/files.h"
#include "platform/table/bytes.h"
#include "tests/data/support/endings.h"
#include "tests/platform/system/support/independent_readers.h"
#include "tests/ui/lists/support/list_window.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

const QString kBudisRights = "010011000100110";

/// The list is open on Admin, who is logged in, Budi and Citra.
class UsersTest : public OfficeTest {
protected:
    void SetUp() override {
        AddUser("Citra");
        AddUser("Budi", kBudisRights);
        ASSERT_TRUE(VOOpen(PathOf(kSecuri), elsewhere, {}, {}));
        driver.Open(window);
    }
    void TearDown() override {
        EXPECT_THAT(kSecuri->LockedRecords(), ElementsAre(1)) << "the login lock, and no other";
        EXPECT_FALSE(kSecuri->IsFileLocked());
    }

    void Select(const QString& name) {
        ASSERT_TRUE(list.FindValue(name, "USER"));
        driver.Settle();
    }
    /// The user as another computer reads him.
    const Area& Stored(const QString& name) {
        VOSetOrder(elsewhere, "USER");
        EXPECT_TRUE(VOSeek(elsewhere, name.toUpper().leftJustified(10))) << name.toStdString();
        return elsewhere;
    }
    /// As the login does, with the password chosen there, if any.
    void LogInElsewhere(const QString& name, const QString& new_password = {}) {
        ASSERT_TRUE(CheckRLock(Stored(name)));
        VOFieldsPut(elsewhere, {{"WORKSTAT", "KASIR-2"}, {"KUNCI_OLEH", elsewhere.Int("ID")}});
        if (!new_password.isEmpty()) {
            Credentials chosen = Credentials::Of(elsewhere);
            chosen.password = new_password;
            VOFieldPutBytes(elsewhere, "SECURI", chosen.Stored());
            VOFieldPut(elsewhere, "PASSRESET", false);
        }
        VOCommitDB(elsewhere);
    }
    void SaveAs(const QString& name, const QString& owner) {
        driver.TypeInto("User", name);
        driver.TypeInto("Pemilik", owner);
        driver.Click("ButtonSimpan");
    }

    WindowDriver driver;
    WinSecurity window{nullptr};
    ListView& list = window.oDCListView1;
    const Area elsewhere = "ELSEWHERE";
};

TEST_F(UsersTest, AddsOneUserAfterAnotherWithTheDefaultPassword) {
    VQRegWriteString("Security", "DefaultPassword", "mulai");
    driver.WhenOpens<WinSecurityE>([&](WinSecurityE& editor) {
        EXPECT_EQ(driver.Focused(), "User");
        driver.Click("UserProtect");
        driver.Click("HapusData");
        SaveAs("Dewi", "Dewi Lestari");
        EXPECT_EQ(editor.oDCID.text(), "???");
        EXPECT_EQ(editor.oDCUser.text() + editor.oDCPemilik.text(), "");
        SaveAs("Agus", "Agus Salim");
        driver.Press(Qt::Key_Escape);
    });
    driver.Press(Qt::Key_Insert);

    EXPECT_EQ(user.TakeTexts(), QStringList(2, "Password sementara adalah 'mulai'"));
    EXPECT_EQ(Shown(list, "USER"), "Admin,Budi,Citra,Dewi,Agus");
    EXPECT_EQ(Shown(list, "ID"), "1,3,2,4,5");
    EXPECT_EQ(Credentials::Of(Stored("Dewi")).rights, "000000000101011");
    EXPECT_EQ(Credentials::Of(Stored("Agus")).rights, "100000000101001");
    EXPECT_TRUE(Credentials::Of(elsewhere).Accepts("mulai"));
    EXPECT_TRUE(elsewhere.Logic("PASSRESET"));
    EXPECT_EQ(elsewhere.Int("INPUT_OLEH"), kAdministratorID);
}

TEST_F(UsersTest, AUserAddedWhileTheListFillsCostsItNoRow) {
    driver.WhenOpens<WinSecurityE>([&](WinSecurityE&) {
        SaveAs("Dewi", "Dewi Lestari");
        driver.Click("ButtonTutup");
    });
    window.PostSendMethod([&] { window.ButtonTambah(); });
    window.LVShowAllData("USER");
    EXPECT_EQ(Shown(list, "USER"), "Dewi,Admin,Budi,Citra");
}

TEST_F(UsersTest, ARefusedFormWritesNothingAndKeepsWhatWasTyped) {
    const QString taken_owner = Stored("Budi").Text("PEMILIK").toUpper();
    const struct {
        QString name, owner, complaint, focus;
    } cases[] = {
        {" ", " ", "User Empty !\r\nEmpty Owner !", "User"},
        {"bUDI ", "Another", "This User already exist !", "User"},
        {" Budi", "Another", "This User already exist !", "User"},
        {"Another", taken_owner, "This Owner Name already exist !", "Pemilik"},
    };
    driver.WhenOpens<WinSecurityE>([&](WinSecurityE& editor) {
        driver.Click("Konfigurasi");
        for (const auto& [name, owner, complaint, focus] : cases) {
            SaveAs(name, owner);
            EXPECT_EQ(user.TakeTexts(), QStringList{complaint});
            EXPECT_EQ(driver.Focused(), focus);
            EXPECT_EQ(editor.oDCUser.text().trimmed(), name.trimmed());
            EXPECT_TRUE(editor.oDCKonfigurasi.Checked());
        }
        driver.Click("ButtonTutup");
    });
    driver.Click("ButtonTambah");
    EXPECT_EQ(RecordCount(kSecuri), 3);
}

TEST_F(UsersTest, ACounterHeldElsewhereWritesNothingAndKeepsWhatWasTyped) {
    DBServer counters(PathOf(kTablID));
    VOGoto(counters, int(Counter::User));
    ASSERT_TRUE(counters.CheckRLock());
    driver.WhenOpens<WinSecurityE>([&](WinSecurityE& editor) {
        user.Answer(Reply::No);
        SaveAs("Dewi", "Dewi Lestari");
        EXPECT_THAT(user.TakeTexts().join(u'|').toStdString(),
                    HasSubstr("Wait again ?\nIf not, nothing is saved."));
        EXPECT_EQ(editor.oDCUser.text().trimmed(), "Dewi");
        driver.Click("ButtonTutup");
    });
    driver.Click("ButtonTambah");
    EXPECT_EQ(ReadWithDbfread(PathOf(kSecuri)).records.size(), 3u);
}

// Another computer stopped in a write of the users keeps the check for a second user of the name out: No
// is asked once, says that nothing is saved, and is never told as a name already taken.
TEST_F(UsersTest, UsersKeptOutElsewhereWriteNothingAndKeepWhatWasTyped) {
    std::unique_ptr<sys::File> latch;
    // As StoppedWritersLatch, whose first record here is the login's: a record changed first, so that no
    // reader goes on from what it read before.
    const auto keep_out = [&] {
        ASSERT_TRUE(CheckRLock(Stored("Citra")));
        VOFieldPut(elsewhere, "USER", VOFieldGet(elsewhere, "USER"));
        ASSERT_TRUE(VOCommitDB(elsewhere) && VOUnlockRec(elsewhere));
        latch = Must(sys::Disk().Open(PathOf(kSecuri), {.access = sys::Access::ReadWrite}));
        EXPECT_OK(latch->Lock(table::kLockBase, 1, sys::LockKind::Exclusive, sys::Wait::No));
    };
    driver.WhenOpens<WinSecurityE>([&](WinSecurityE& editor) {
        keep_out();
        user.Answer(Reply::No);
        SaveAs("Dewi", "Dewi Lestari");
        latch.reset();
        EXPECT_THAT(user.TakeTexts(), ElementsAre(Holds("Try again? If not, nothing is saved yet.")));
        EXPECT_EQ(editor.oDCUser.text().trimmed(), "Dewi");
        EXPECT_EQ(ReadWithDbfread(PathOf(kSecuri)).records.size(), 3u);

        keep_out();
        user.onBox = [&](const Box&) { latch.reset(); };
        user.Answer(Reply::Yes);
        driver.Click("ButtonSimpan");
        user.onBox = {};
        driver.Press(Qt::Key_Escape);
    });
    driver.Click("ButtonTambah");
    EXPECT_THAT(user.TakeTexts(),
                ElementsAre(Holds("Try again? If not, nothing is saved yet."), Holds("Password sementara")));
    EXPECT_EQ(Stored("Dewi").Text("PEMILIK").trimmed(), "Dewi Lestari");
}

// Another computer stopped in a write of the users keeps the save of a changed user out from its first read:
// No is asked once, nothing is written, and the window stays with what was keyed.
TEST_F(UsersTest, AChangeKeptOutElsewhereWritesNothingAndKeepsWhatWasTyped) {
    Select("Budi");
    driver.WhenOpens<WinSecurityE>([&](WinSecurityE& editor) {
        EXPECT_THAT(RefusedWhileKeptOut(kSecuri,
                                        [&] {
                                            driver.TypeInto("User", "Bambang");
                                            driver.Click("ButtonSimpan");
                                        }),
                    ElementsAre(Holds("Try again? If not, nothing is saved yet.")));
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.oDCUser.text().trimmed(), "Bambang");
        driver.Press(Qt::Key_Escape);
    });
    driver.Click("ButtonKoreksi");
    EXPECT_EQ(Shown(list, "USER"), "Admin,Budi,Citra");
    EXPECT_EQ(Stored("Budi").Int("UBAH_OLEH"), 0);
}

// The editor holds no lock while it is up, for that lock is the user's login lock too: Budi logs in
// elsewhere meanwhile, choosing a new password. The save is then refused, naming him, with nothing written
// and what was keyed kept; once he has logged off it goes through, and keeps the password he chose.
TEST_F(UsersTest, AnEditLeavesTheUserFreeToLogInElsewhereAndKeepsThePasswordHeChose) {
    window.refreshUserLogin = [] { ADD_FAILURE() << "Budi is not the one logged in"; };
    Select("Budi");
    driver.WhenOpens<WinSecurityE>([&](WinSecurityE& editor) {
        EXPECT_TRUE(editor.oDCUserProtect.Checked());
        driver.Click("UserProtect");
        driver.TypeInto("User", "Bambang");
        LogInElsewhere("Budi", "tiger");
        VOGoTop(kSecuri);
        driver.Click("ButtonSimpan");
        EXPECT_THAT(user.TakeTexts(), ElementsAre(Holds("record locked by : Budi")));
        EXPECT_EQ(editor.oDCUser.text(), "Bambang");
        EXPECT_EQ(Stored("Budi").Int("UBAH_OLEH"), 0);

        ASSERT_TRUE(VOUnlockDB(elsewhere));
        driver.Click("ButtonSimpan");
    });
    driver.Press(Qt::Key_Return, Qt::ControlModifier);

    EXPECT_EQ(Shown(list, "USER"), "Admin,Bambang,Citra");
    EXPECT_EQ(Credentials::Of(Stored("Bambang")).rights, "1" + kBudisRights.mid(1));
    EXPECT_TRUE(Credentials::Of(elsewhere).Accepts("tiger"));
    EXPECT_FALSE(elsewhere.Logic("PASSRESET"));
    EXPECT_EQ(elsewhere.Int("ID"), 3);
    EXPECT_EQ(elsewhere.Int("UBAH_OLEH"), kAdministratorID);
}

// Another computer changes the user while the editor is up. Where it changed what the editor writes, the
// save is refused with nothing written, its box up with the record let go of; a password reset is kept.
TEST_F(UsersTest, AChangeMadeElsewhereWhileTheEditorIsUpIsNeverSavedOver) {
    const QString changed = "This user was changed on another computer after this window opened: nothing is "
                            "saved. Close it, and open the user again.";
    const struct {
        QString name;
        std::function<void(const Area&)> change;
        bool saved;
    } cases[] = {
        {"Dewi", [](const Area& users) { VOFieldPut(users, "USER", "Dewita"); }, false},
        {"Eka", [](const Area& users) { VOFieldPut(users, "PEMILIK", "Eka Putri"); }, false},
        {"Fajar",
         [](const Area& users) {
             VOFieldPutBytes(users, "SECURI", Credentials{"ABCD", "x", kNoRights}.Stored());
         },
         false},
        {"Gita",
         [](const Area& users) {
             VOFieldPutBytes(users, "SECURI", Credentials::Temporary(Credentials::Of(users).rights).Stored());
             VOFieldPut(users, "PASSRESET", true);
         },
         true},
    };
    for (const auto& [name, change, saved] : cases) {
        AddUser(name);
        window.LVShowAllData("USER");
        Select(name);
        const table::RecNo record = Stored(name)->Record();
        driver.WhenOpens<WinSecurityE>([&](WinSecurityE& editor) {
            ASSERT_TRUE(CheckRLock(elsewhere));
            change(elsewhere);
            ASSERT_TRUE(VOCommitDB(elsewhere) && VOUnlockDB(elsewhere));
            driver.Click("Konfigurasi");
            user.onBox = [&](const Box&) {
                EXPECT_FALSE(IsRecordLockedByOthers(elsewhere)) << name.toStdString();
            };
            driver.Click("ButtonSimpan");
            user.onBox = {};
            EXPECT_EQ(user.TakeTexts(), saved ? QStringList() : QStringList{changed}) << name.toStdString();
            if (!saved) {
                EXPECT_TRUE(editor.isVisible());
                driver.Press(Qt::Key_Escape);
            }
        });
        driver.Click("ButtonKoreksi");
        VOGoto(elsewhere, record);
        EXPECT_EQ(elsewhere.Int("UBAH_OLEH"), saved ? kAdministratorID : 0) << name.toStdString();
    }
    EXPECT_TRUE(Credentials::Of(elsewhere).Accepts("864"));
    EXPECT_TRUE(elsewhere.Logic("PASSRESET"));
    EXPECT_EQ(Credentials::Of(elsewhere).rights,
              QString(kAllRights).replace(int(Right::Konfigurasi) - 1, 1, u'0'));
}

TEST_F(UsersTest, TheAdministratorKeepsTheUserProfiles) {
    Select("Admin");
    driver.WhenOpens<WinSecurityE>([&](WinSecurityE&) {
        driver.Click("UserProfile");
        driver.Click("CreateIndexes");
        driver.Click("ButtonSimpan");
    });
    driver.Click("ButtonKoreksi");
    EXPECT_EQ(Credentials::Of(Stored("Admin")).rights, "110111111111110");
}

TEST_F(UsersTest, ADuplicateGetsTheRightsAndNothingElse) {
    Select("Budi");
    driver.WhenOpens<WinSecurityDuplicateE>([&](WinSecurityDuplicateE&) {
        EXPECT_FALSE(IsRecordLockedByOthers(Stored("Budi"))) << "no lock held while the window is up";
        EXPECT_EQ(driver.Focused(), "User");
        driver.Click("ButtonSimpan");
        EXPECT_EQ(user.LastText(), "This User already exist !\r\nThis Owner Name already exist !");
        driver.Type("Eka\nEka Putri\n\n");
    });
    driver.Click("ButtonDuplicate");

    EXPECT_EQ(user.boxes.size(), 1);
    EXPECT_EQ(Shown(list, "USER"), "Admin,Budi,Citra,Eka");
    EXPECT_EQ(Credentials::Of(Stored("Eka")).rights, kBudisRights);
    EXPECT_TRUE(Credentials::Of(elsewhere).Accepts("864"));
    EXPECT_TRUE(elsewhere.Logic("PASSRESET"));
    EXPECT_FALSE(IsRecordLockedByOthers(Stored("Budi")));
}

// The question is asked with the record let go of: where Budi logs in elsewhere meanwhile, Yes is refused,
// naming him; the reset stands on his record, wherever the question left the table.
TEST_F(UsersTest, AResetAsksWithNothingLockedAndKeepsTheRights) {
    VQRegWriteString("Security", "DefaultPassword", "mulai");
    Select("Budi");
    user.Answer(Reply::No);
    user.onBox = [&](const Box&) { EXPECT_FALSE(IsRecordLockedByOthers(Stored("Budi"))); };
    driver.Click("ButtonResetPassword");
    EXPECT_EQ(user.TakeTexts(), QStringList{"Reset password for user 'Budi' ?"});
    EXPECT_TRUE(Credentials::Of(Stored("Budi")).Accepts("secret"));

    user.Answer(Reply::Yes);
    user.onBox = [&](const Box& box) {
        if (box.text.startsWith("Reset password for"))
            LogInElsewhere("Budi");
    };
    driver.Click("ButtonResetPassword");
    EXPECT_THAT(user.TakeTexts(),
                ElementsAre("Reset password for user 'Budi' ?", Holds("record locked by : Budi")));
    ASSERT_TRUE(VOUnlockDB(elsewhere));

    user.Answer(Reply::Yes);
    user.onBox = [&](const Box&) { VOGoTop(kSecuri); };
    driver.Click("ButtonResetPassword");
    user.onBox = {};
    EXPECT_EQ(user.LastText(), "Reset password successfully...\r\nTemporaly password is 'mulai'");
    EXPECT_TRUE(Credentials::Of(Stored("Budi")).Accepts("mulai"));
    EXPECT_EQ(Credentials::Of(elsewhere).rights, kBudisRights);
    EXPECT_TRUE(elsewhere.Logic("PASSRESET"));
    EXPECT_TRUE(Credentials::Of(Stored("Admin")).Accepts("864"));
    EXPECT_EQ(list.GetSelectedItem()->GetText("UBAH_OLEH").trimmed(), "Admin");
}

TEST_F(UsersTest, AUserLoggedInElsewhereIsMarkedAndLeftAlone) {
    LogInElsewhere("Budi");
    window.LVShowAllData("USER");
    EXPECT_EQ(Shown(list, "AKTIFPC").remove(' '), ",KASIR-2,");
    EXPECT_EQ(list.GetItemAttributes(1)->ImageIndex, kImageBook);
    EXPECT_EQ(list.GetItemAttributes(2)->ImageIndex, kImageSkip);
    EXPECT_EQ(list.GetItemAttributes(2)->GetValue(kLVItemBkColor), ColorNumber({128, 128, 255}));

    Select("Budi");
    for (const char* button : {"ButtonKoreksi", "ButtonDuplicate", "ButtonResetPassword"}) {
        driver.Click(button);
        EXPECT_THAT(user.TakeTexts().join('|').toStdString(), HasSubstr("record locked by")) << button;
    }
}

TEST_F(UsersTest, DeletingAllSparesTheAdministratorAndWhoeverIsLoggedInElsewhere) {
    LogInElsewhere("Budi");
    list.selectAll();
    user.Answer(Reply::Yes);
    driver.Press(Qt::Key_Delete);

    EXPECT_EQ(user.LastText(), "User Admin cannot be deleted !");
    EXPECT_EQ(Shown(list, "USER"), "Admin,Budi");
    VOGoto(elsewhere, 2);
    EXPECT_TRUE(elsewhere->IsDeleted());
    EXPECT_EQ(elsewhere.Int("HAPUS_OLEH"), kAdministratorID);
}

TEST_F(UsersTest, AUserMayDeleteHimselfAndStaysLoggedIn) {
    LogIn(2);
    Select("Citra");
    user.Answer(Reply::Yes);
    driver.Click("ButtonHapus");
    EXPECT_EQ(Shown(list, "USER"), "Admin,Budi");
    EXPECT_THAT(kSecuri->LockedRecords(), ElementsAre(2));
    LogIn(kAdministratorID);
}

TEST_F(UsersTest, TheCommandsOnAUserNeedASelectedRow) {
    Select("Budi");
    list.DeselectAll();
    driver.Settle();
    EXPECT_FALSE(window.oCCButtonDuplicate.IsEnable() || window.oCCButtonResetPassword.IsEnable());
    window.ButtonKoreksi();
    window.ButtonHapus();
    EXPECT_EQ(user.TakeTexts(), QStringList());
}

TEST_F(UsersTest, EachKeyRunsItsCommandOnceAndNeverADisabledOne) {
    struct Restricted : WinSecurity {
        Restricted() : WinSecurity(nullptr) { lDisableTambah = lDisableKoreksi = lDisableHapus = true; }
    };
    const std::pair<Qt::Key, Qt::KeyboardModifier> keys[] = {
        {Qt::Key_Insert, Qt::NoModifier},      {Qt::Key_Insert, Qt::AltModifier},
        {Qt::Key_Insert, Qt::ControlModifier}, {Qt::Key_Backspace, Qt::NoModifier},
        {Qt::Key_Return, Qt::ControlModifier}, {Qt::Key_Delete, Qt::NoModifier},
        {Qt::Key_Delete, Qt::ControlModifier},
    };
    user.Answer(Reply::No, 2);
    int editors = 0;
    for (const auto& [key, held] : keys) {
        if (key != Qt::Key_Delete) {
            driver.WhenOpens<WinSecurityE>([&](WinSecurityE&) {
                ++editors;
                driver.Click("ButtonTutup");
            });
        }
        driver.Press(key, held);
    }
    EXPECT_EQ(editors, 5);
    EXPECT_EQ(user.TakeTexts(), QStringList(2, "Delete current selected record ?"));

    Restricted restricted;
    driver.Open(restricted);
    ASSERT_EQ(driver.Focused(), "ListView1");
    for (const auto& [key, held] : keys)
        driver.Press(key, held); // a window that opens unexpected fails the test
    EXPECT_EQ(user.TakeTexts(), QStringList());
}

TEST_F(UsersTest, TheWindowsFitInBothLanguages) {
    for (const int language : {kIndonesian, kEnglish}) {
        LanguageSet(language);
        Stored("Budi");
        VOGoto(kSecuri, elsewhere->Record());
        WinSecurityE editor(nullptr, false);
        WinSecurityDuplicateE duplicate(nullptr);
        WinSecurity users(nullptr);
        for (Window* shown : std::initializer_list<Window*>{&editor, &duplicate, &users}) {
            driver.Open(*shown);
            EXPECT_EQ(driver.LayoutFaults(*shown), QStringList());
        }
    }
}

} // namespace
