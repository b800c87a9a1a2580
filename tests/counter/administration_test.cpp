// Users and the configuration, as they act on the running counter.

#include <QApplication>

#include "admin/user_forms.h"
#include "admin/win_security.h"
#include "admin/win_sistem_konfigurasi.h"
#include "counter/menu_start.h"
#include "data/db_kontro.h"
#include "platform/gui/status_bar.h"
#include "tests/counter/support/packaged_program.h"
#include "tests/counter/support/running_office.h"

namespace {

class AdministrationTest : public RunningOfficeTest {
protected:
    AdministrationTest() {
        AddRate(kUSD, 15000, 15200);
        AddRate(kEUR, 16000, 16400);
        Start();
    }

    void InUserList(const std::function<void(WinSecurity&)>& work) {
        driver.WhenOpens<WinSecurity>([&](WinSecurity& users) {
            work(users);
            driver.Press(Qt::Key_Escape);
        });
        window.RunMenuCommand(kMenuUserProfile);
    }
    /// Types the keys into the names, clicks these boxes, and saves.
    void InEditor(const QString& button, const QString& keys, const QStringList& boxes) {
        driver.WhenOpens<WinSecurityE>([&](WinSecurityE& editor) {
            driver.Type(keys);
            for (const QString& box : boxes)
                driver.Click(box);
            driver.Click("ButtonSimpan");
            if (editor.NewData())
                driver.Click("ButtonTutup");
        });
        driver.Click(button);
    }

    void BuyDollars(const QString& amount) {
        driver.Type("h" + amount);
        driver.Press(Qt::Key_F12);
        user.Answer(Reply::Yes);
        driver.Press(Qt::Key_F10);
    }
    /// Of these entries, the ones that the menu now offers.
    QList<int> Offered(QList<int> ids) {
        driver.Click("ButtonMenu");
        const auto& menu = dynamic_cast<gui::Menu&>(*QApplication::activePopupWidget());
        ids.removeIf([&](int id) { return !menu.Item(id)->isEnabled(); });
        driver.Press(Qt::Key_Escape);
        return ids;
    }
    /// The IDs of the users whom another computer finds logged in.
    static QList<int> LoggedIn() {
        const Area users = "ELSEWHERE";
        QList<int> ids;
        VOOpen(PathOf(kSecuri), users, {}, {});
        ForEachRecord(users, [&] {
            if (IsRecordLockedByOthers(users))
                ids << users.Int("ID");
        });
        VOCloseArea(users);
        return ids;
    }

    NoPrinters no_printers;
};

TEST_F(AdministrationTest, ANewCashierGetsHisOwnMenuAndHisOwnTransactions) {
    BuyDollars("10");
    InUserList([&](auto&) { InEditor("ButtonTambah", "Dewi\nDewi Lestari", {"UserProtect", "MataUang"}); });
    WillLogIn("dewi", "864");
    window.RunMenuCommand(kMenuLogoff);
    EXPECT_EQ(LoggedIn(), QList{2});
    EXPECT_EQ(Offered({kMenuUserProfile, kMenuCreateIndexes, kMenuBackupRestore, kMenuMataUangKurs,
                       kMenuKonfigurasi, kMenuSetTanggal, kMenuHapusData, kMenuIsiKasAwal}),
              QList<int>({kMenuMataUangKurs, kMenuIsiKasAwal}));
    for (const int refused : {kMenuUserProfile, kMenuKonfigurasi}) {
        user.boxes.clear();
        window.RunMenuCommand(refused);
        EXPECT_EQ(user.TakeTexts(), QStringList{"You are not authorized to access this item !"});
    }

    BuyDollars("20");
    WillLogIn();
    window.RunMenuCommand(kMenuLogoff);
    BuyDollars("30");
    WillLogIn("dewi", "864");
    window.RunMenuCommand(kMenuLogoff);
    BuyDollars("40");

    QList<int> stepped_to;
    for (int step = 0; step < 3; ++step) {
        window.ButtonPrev();
        stepped_to << window.liEditRecord;
    }
    EXPECT_EQ(stepped_to, QList({4, 2, 2}));
}

TEST_F(AdministrationTest, TheLoginSurvivesAddingAndEditingUsersAndOwnRightsApplyAtOnce) {
    InUserList([&](WinSecurity& users) {
        InEditor("ButtonTambah", "Dewi\nDewi Lestari", {});
        users.oDCListView1.FindValue("Admin", "USER");
        InEditor("ButtonKoreksi", "Boss", {"Konfigurasi", "KasAwal"});
        users.oDCListView1.FindValue("Dewi", "USER");
        InEditor("ButtonKoreksi", "", {"Konfigurasi"});
    });
    EXPECT_EQ(LoggedIn(), QList{kAdministratorID});
    EXPECT_EQ(UserActiveGet(), kAdministratorID);
    EXPECT_EQ(Offered({kMenuKonfigurasi, kMenuIsiKasAwal}), QList<int>{kMenuIsiKasAwal});
    EXPECT_TRUE(window.StatusBar()->Text("User").startsWith(" Boss ("));
}

TEST_F(AdministrationTest, NameShortcutAndSeparatorsApplyAtOnceButNotTheLanguage) {
    LanguageSet(kIndonesian);
    driver.WhenOpens<WinSistemKonfigurasi>([&](auto&) {
        driver.Type("Valas Jaya");
        driver.TypeInto("Bahasa", "E");
        driver.TypeInto("PembatasRibuan", ",\t.");
        driver.TypeInto("ShortcutMU6A", "EUR");
        driver.Click("ButtonSimpan");
    });
    window.RunMenuCommand(kMenuKonfigurasi);

    EXPECT_EQ(window.oDCNamaPerusahaan.Caption(), "Valas Jaya");
    EXPECT_EQ(window.oCCButtonShortcuts[5]->Caption(), "EUR >> IDR");
    driver.Type("h100");
    EXPECT_EQ(window.oDCNilaiKe.text().trimmed(), "1,600,000.00");
    EXPECT_EQ(LanguageGet(), kIndonesian);
    EXPECT_FALSE(kKontro.IsOpen());
}

TEST_F(AdministrationTest, AWindowOpenedByAClickOnTheMenuGivesTheFocusBackToTheCounter) {
    driver.Type("h");
    const QString typing_in = driver.Focused();
    driver.WhenOpens<WinSistemKonfigurasi>([&](auto&) { driver.Press(Qt::Key_Escape); });
    driver.Click("ButtonMenu");
    dynamic_cast<gui::Menu&>(*QApplication::activePopupWidget()).Item(kMenuKonfigurasi)->trigger();
    driver.Settle();
    EXPECT_EQ(driver.Focused(), typing_in);

    driver.Click("ButtonMenu");
    driver.Press(Qt::Key_Escape);
    EXPECT_EQ(driver.Focused(), typing_in);
}

TEST(AdministeredProgramTest, TheLanguageChangesAtTheNextStart) {
    PackagedProgram program;
    const VirtualDesktop& desktop = program.desktop;
    const auto open_configuration = [&] {
        program.Menu("Down Down Down Down Return");
        desktop.WaitFor("WinSistemKonfigurasi");
    };
    const auto save = [&](const QStringList& box_titles) {
        desktop.Press("alt+s");
        for (const QString& title : box_titles) {
            desktop.WaitFor(title);
            desktop.Press("Return");
        }
        desktop.WaitFor("WinStart");
    };

    program.FirstStart();
    open_configuration();
    desktop.Press("Tab Tab Tab e");
    save({"Berhasil", "Restart"});
    open_configuration();
    save({"Berhasil"});
    ASSERT_EQ(program.Exit(), 0);

    program.Start();
    program.LogIn();
    open_configuration();
    save({"Successfully"});
}

TEST(AdministeredProgramTest, ACentredWindowIsCentredWithItsFrame) {
    PackagedProgram program;
    const VirtualDesktop& desktop = program.desktop;
    // The focus can reach a window a moment before the server has its geometry.
    const auto frame_of = [&](const QString& role) {
        QRect frame;
        WaitUntil("the frame of " + role, [&] {
            frame = desktop.FocusedFrame();
            return desktop.Focused() == role && !frame.isEmpty();
        });
        return frame;
    };
    program.FirstStart();
    const QPoint middle = frame_of("WinStart").center();
    program.Menu("Down Down Down Down Return");
    const QPoint off = frame_of("WinSistemKonfigurasi").center() - middle;
    EXPECT_LE(off.manhattanLength(), 2) << off.x() << ", " << off.y();
    desktop.Press("Escape");
    desktop.WaitFor("WinStart");
    ASSERT_EQ(program.Exit(), 0);
}

} // namespace
