#include <gmock/gmock.h>

#include <QCryptographicHash>

#include "counter/menu_start.h"
#include "counter/win_help_about.h"
#include "data/books_hold.h"
#include "data/db_kontro.h"
#include "data/db_server.h"
#include "data/open.h"
#include "data/restore_claim.h"
#include "foundation/folders.h"
#include "platform/report/preview.h"
#include "platform/system/files.h"
#include "tests/counter/support/running_office.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/latch_at_reopen.h"
#include "tests/platform/report/support/no_printers.h"
#include "tests/platform/runtime/support/source_folder.h"
#include "tests/platform/system/support/other_program.h"
#include "tests/platform/system/support/second_process.h"

namespace {

class MainMenuTest : public RunningOfficeTest {
protected:
    static void AddSale() { AddRecord(kTransa, {{"ID", 1}, {"TANGGAL", sys::Today()}}); }

    void StartOnASavedSale() {
        AddSale();
        Start();
        window.ButtonPrev();
        ASSERT_EQ(window.liEditRecord, 1);
    }

    /// The ids of the entries that can be chosen, apart from those that always can.
    static QSet<int> Offered(std::initializer_list<Right> rights, bool reopened = false) {
        QString flags = kNoRights;
        for (const Right right : rights)
            flags[int(right) - 1] = u'1';
        ActiveRightsSet(flags);
        const MenuStartEx menu(nullptr, reopened);
        QSet<int> ids;
        for (int id = kMenuUserProfile; id <= kMenuAbout; ++id) {
            if (const QAction* item = menu.Item(id); item && item->isEnabled() && !item->menu())
                ids << id;
        }
        for (const int always : {kMenuOpenDrawer, kMenuIsiCatatan, kMenuLogoff, kMenuAbout})
            EXPECT_TRUE(ids.remove(always));
        return ids;
    }
};

TEST_F(MainMenuTest, OffersWhatTheRightsAndTheMomentAllow) {
    using Ids = QSet<int>;
    const std::pair<Right, Ids> cases[] = {
        {Right::UserProtect, {}},
        {Right::UserProfile, {26812}},
        {Right::CreateIndexes, {26815}},
        {Right::PerbaikiDatabase, {26817}},
        {Right::BackupData, {26818}},
        {Right::RestoreData, {26818}},
        {Right::MataUang, {26820}},
        {Right::KursMataUang, {26820}},
        {Right::Konfigurasi, {26821, 26823}},
        {Right::Cetak, {26833, 26836}},
        {Right::CetakDesign, {26838, 26839, 26840, 26841, 26842}},
        {Right::HapusData, {26826}},
        {Right::KasAwal, {26846}},
    };
    for (const auto& [right, ids] : cases)
        EXPECT_EQ(Offered({right}), ids) << int(right);

    AddSale();
    DBKontroGet().dAktif = sys::Today() - 1;
    EXPECT_EQ(Offered({}, true), Ids());
    EXPECT_EQ(Offered({Right::Konfigurasi}), Ids({26821, 26823, 26824}));
    EXPECT_EQ(Offered({Right::Cetak, Right::UserProtect}, true),
              Ids({26829, 26830, 26831, 26832, 26833, 26834, 26836}));
    EXPECT_TRUE(Offered({Right::CetakDesign, Right::UserProtect}).contains(26843));
}

TEST_F(MainMenuTest, AChoiceRunsOnceWithTheIdleBoardHeldOff) {
    Start();
    driver.WhenOpens<WinHelpAboutVQ>([&](WinHelpAboutVQ& about) {
        EXPECT_TRUE(window.lNoStartBoard);
        EXPECT_EQ(driver.Find("InfoVersi").Caption(), "VU-ROZID, Release: 36 Build 2025.04.22");
        EXPECT_EQ(driver.LayoutFaults(about), QStringList());
        driver.Press(Qt::Key_Return);
    });
    driver.Press(Qt::Key_M, Qt::AltModifier);
    driver.Press(Qt::Key_Up);
    driver.Press(Qt::Key_Return);
    EXPECT_FALSE(window.lNoStartBoard);
}

TEST_F(MainMenuTest, ACommandWithoutItsRightIsRefused) {
    StartOnASavedSale();
    ActiveRightsSet(kNoRights);
    window.RunMenuCommand(kMenuCreateIndexes);
    EXPECT_EQ(user.TakeTexts(), QStringList{"You are not authorized to access this item !"});
    EXPECT_EQ(window.liEditRecord, 1);
    EXPECT_FALSE(window.lNoStartBoard);
}

TEST_F(MainMenuTest, ClosingTheTablesDropsAReopenedSaleAndKeepsTheLogin) {
    StartOnASavedSale();
    driver.WhenOpens([&](Window&) { driver.Type("\n\n"); });
    window.RunMenuCommand(kMenuCreateIndexes);
    EXPECT_EQ(window.liEditRecord, 0);
    EXPECT_TRUE(kTransa.IsOpen() && HoldsLock(kSecuri));
}

TEST_F(MainMenuTest, NothingStartsWhileACommandHasTheTablesClosed) {
    StartOnASavedSale();
    driver.WhenOpens([&](Window&) {
        for (Control* button : {&window.oCCButtonPrev, &window.oCCButtonSimpan, &window.oCCButtonTutup})
            button->Click();
        window.RunMenuCommand(kMenuIsiKasAwal);
        driver.Type("\n\n");
    });
    window.RunMenuCommand(kMenuCreateIndexes);
    EXPECT_EQ(user.TakeTexts(), QStringList());
}

// The counter can do nothing without its tables, so where another computer's latch keeps one out as an index
// build, a repair or a clearing opens them again, No ends the program, and the question says that the work
// stays done.
TEST_F(MainMenuTest, ATableKeptOutAsTheCommandsOverTheWholeBooksOpenThemAgainIsWaitedFor) {
    StartOnASavedSale();
    const struct {
        int command;
        Area table;
        QString kept;
    } cases[] = {{kMenuCreateIndexes, kSecuri, "the indexes built stay"},
                 {kMenuPerbaikiDatabase, kSecuri, "what was repaired stays repaired"},
                 {kMenuHapusData, kTransa, "what was cleared stays cleared"}};
    for (const auto& c : cases) {
        for (const Reply reply : {Reply::No, Reply::Yes}) {
            LatchAtReopen disk(c.table);
            driver.WhenOpens([&](Window& opened) {
                if (c.command == kMenuCreateIndexes)
                    driver.Type("\n\n");
                else
                    opened.ButtonTutup();
            });
            user.onBox = [&](const Box&) { disk.latch.reset(); };
            user.Answer(reply);
            const auto run = [&] { window.RunMenuCommand(c.command); };
            if (reply == Reply::No) {
                EXPECT_THAT(LastWords(user, run),
                            Holds("Try again? If not, " + c.kept + ", and the program ends."))
                    << c.command;
                Reopen();
            } else {
                run();
                EXPECT_THAT(user.TakeTexts(), testing::ElementsAre(Begins("The file cannot be opened")));
                EXPECT_TRUE(kTransa.IsOpen() && HoldsLock(kSecuri)) << c.command;
            }
            user.onBox = {};
            user.TakeTexts();
        }
    }
}

/// A digest of what a file holds.
QByteArray Digest(const QString& path) {
    return QCryptographicHash::hash(Must(sys::ReadFile(path)), QCryptographicHash::Sha1).toHex();
}

/// The index files of the books, by name, with digests of what they hold; but the users', which the login
/// lock writes anew as the tables open again.
QMap<QString, QByteArray> IndexFiles() {
    QMap<QString, QByteArray> files;
    for (const sys::FileInfo& entry : sys::FindFiles(Ret_Dir_DB() + "/*.CDX"))
        files[entry.name.toUpper()] = Digest(Ret_Dir_DB() + "/" + entry.name);
    files.remove("M_SECURI.CDX");
    return files;
}

// Another copy of the program that has a table or an index file of the books open, on this computer or
// another, keeps Create Indexes from beginning: a box says so, nothing is erased and the counter goes on with
// its tables. No index window opens (the driver fails one that opens without a script).
TEST_F(MainMenuTest, CreateIndexesIsRefusedWhileAnotherCopyHasTheBooksOpen) {
    // Made first, so that a copy of the test started afresh opens no window.
    SecondProcess other([&](Channel& test) {
        const auto held = Must(sys::Disk().Open(Ret_Dir_DB() + "/M_TRANSA.QZ2", {}));
        test.Send();
        test.Receive();
    });
    Start();
    const auto held_here = [](const QString& path) -> std::function<void()> {
        auto held = std::make_shared<std::unique_ptr<sys::File>>(Must(sys::Disk().Open(path, {})));
        return [held] { held->reset(); };
    };
    const struct {
        QString name;
        std::function<std::function<void()>(const QString&)> keep;
    } cases[] = {
        {"M_KURSMA.CDX", held_here},
        {"M_MAUANG.QZ2", held_here},
        {"M_TRANSA.QZ2",
         [&](const QString&) -> std::function<void()> {
             other.Receive();
             return [] {};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = Ret_Dir_DB() + "/" + c.name;
        const auto indexes = IndexFiles();
        ASSERT_TRUE(indexes.contains("M_KURSMA.CDX"));
        const std::function<void()> let_go = c.keep(path);
        window.RunMenuCommand(kMenuCreateIndexes);
        let_go();
        EXPECT_THAT(user.TakeTexts(),
                    testing::ElementsAre(testing::AllOf(
                        Begins("Create Indexes was stopped, no index file was deleted. This file cannot be "
                               "deleted:"),
                        Holds(sys::Shown(path)), Holds("wait until it is done"))));
        EXPECT_EQ(IndexFiles(), indexes);
        EXPECT_TRUE(kTransa.IsOpen() && HoldsLock(kSecuri));
    }
    other.Send();
    EXPECT_TRUE(other.Join());
}

// A copy that opens the books after that look keeps an index file from being erased: the question says what
// No leaves, which is that file as it was, and the program runs on; Yes, once it is let go, builds it.
TEST_F(MainMenuTest, AnIndexFileHeldAfterTheLookIsAskedAbout) {
    StartOnASavedSale();
    const QString path = Ret_Dir_DB() + "/M_KURSMA.CDX";
    for (const Reply reply : {Reply::No, Reply::Yes}) {
        SCOPED_TRACE(int(reply));
        const QByteArray before = Digest(path);
        std::unique_ptr<sys::File> held;
        driver.WhenOpens([&](Window&) {
            held = Must(sys::Disk().Open(path, {}));
            driver.Type("\n\n");
        });
        user.onBox = [&](const Box&) {
            if (reply == Reply::Yes)
                held.reset();
        };
        user.Answer(reply);
        window.RunMenuCommand(kMenuCreateIndexes);
        held.reset();
        user.onBox = {};
        // As the file's name is spelled where it was made: Windows ignores its case.
        const auto names_the_file = [&](const QString& text) {
            return text.contains(sys::Shown(path), Qt::CaseInsensitive);
        };
        EXPECT_THAT(user.TakeTexts(),
                    testing::ElementsAre(testing::AllOf(
                        Begins("Create Indexes cannot delete this file: "), testing::Truly(names_the_file),
                        Holds("Try again? If not, this file is skipped, its index stays as it was."))));
        if (reply == Reply::No) {
            EXPECT_EQ(Digest(path), before);
        }
        EXPECT_TRUE(kTransa.IsOpen() && HoldsLock(kSecuri));
    }
}

// The index build, the repair and the clearing are told of another computer's restore, and No leaves the
// books alone.
TEST_F(MainMenuTest, TheCommandsOverTheWholeBooksWaitForARestoreElsewhere) {
    // Made first, so that a copy of the test started afresh opens no window.
    SecondProcess restoring([&](Channel& test) {
        test.Receive();
        const auto claim = Must(RestoreClaim::Take(Ret_Dir_DB()));
        test.Send();
        test.Receive();
    });
    StartOnASavedSale();
    restoring.Send();
    restoring.Receive();
    for (const int command : {kMenuCreateIndexes, kMenuPerbaikiDatabase, kMenuHapusData}) {
        user.Answer(Reply::No);
        window.RunMenuCommand(command); // the driver fails a window that opens without a script
        EXPECT_THAT(user.TakeTexts(), testing::ElementsAre(Begins("Another computer is restoring")));
        EXPECT_EQ(window.liEditRecord, 1);
    }
    EXPECT_TRUE(restoring.Join());
}

// While their windows are up, the repair and the clearing keep a restore elsewhere from beginning, and it
// says why.
TEST_F(MainMenuTest, TheCommandsOverTheWholeBooksKeepARestoreElsewhereOut) {
    SecondProcess restoring([&](Channel& test) {
        while (test.Receive() == "try") {
            const auto claim = RestoreClaim::Take(Ret_Dir_DB());
            test.Send(claim ? "taken" : claim.Error().text.toUtf8());
            if (claim)
                Must((*claim)->Finish());
        }
    });
    StartOnASavedSale();
    for (const int command : {kMenuPerbaikiDatabase, kMenuHapusData}) {
        QByteArray told;
        driver.WhenOpens([&](Window& opened) {
            restoring.Send("try");
            told = restoring.Receive();
            opened.ButtonTutup();
        });
        window.RunMenuCommand(command);
        EXPECT_THAT(told.toStdString(), testing::HasSubstr("Another computer is starting the program, or "
                                                           "repairing, indexing or clearing the books"))
            << command;
    }
    restoring.Send("done");
    EXPECT_TRUE(restoring.Join());
}

TEST_F(MainMenuTest, BackupsWaitForTheDataFolderOfTheStart) {
    Start();
    const QString started_with = Dir_DB_Get();
    Dir_DB_Set(started_with + "Elsewhere");
    window.RunMenuCommand(kMenuBackupRestore); // the driver fails a window that opens without a script
    Dir_DB_Set(started_with);
    EXPECT_EQ(user.TakeTexts(), QStringList{"You cannot access this module in TEMPORALY System Status !"});
    EXPECT_FALSE(window.lNoStartBoard);
}

TEST_F(MainMenuTest, TheConfigurationTakesTheCounterBackToTheStoredDate) {
    Start();
    DBKontroGet().dAktif = sys::Today() - 2;
    window.ButtonNew();
    driver.WhenOpens([](Window& configuration) { configuration.ButtonTutup(); });
    window.RunMenuCommand(kMenuKonfigurasi);
    EXPECT_EQ(window.oDCInfoTanggal.Caption(), "FRIDAY, 15 MARCH 2024");
}

// Another program, or another copy that has the settings alone (its clearing, say), holds them as the
// configuration opens them. No leaves the window unopened, the program running and the settings closed as
// they were; Yes, once the other has let go, opens it.
TEST_F(MainMenuTest, TheConfigurationKeptOutByAnotherComputerIsNotOpenedOnNo) {
    Start();
    for (const bool by_another_program : {true, false}) {
        SCOPED_TRACE(by_another_program);
        std::optional<OtherProgramsHold> backup;
        std::optional<DBServer> elsewhere;
        if (by_another_program)
            backup.emplace(PathOf(kKontro));
        else
            elsewhere.emplace(PathOf(kKontro), false);
        user.Answer(Reply::No);
        window.RunMenuCommand(kMenuKonfigurasi); // the driver fails a window that opens without a script
        EXPECT_THAT(user.TakeTexts(), testing::ElementsAre(testing::AllOf(
                                          Begins("The file cannot be opened: "),
                                          Holds("Try again? If not, the configuration is not opened."))));
        EXPECT_FALSE(IsOpened(kKontro));

        bool opened = false;
        driver.WhenOpens([&](Window& configuration) {
            opened = true;
            configuration.ButtonTutup();
        });
        user.Answer(Reply::Yes);
        user.onBox = [&](const Box&) { backup.reset(), elsewhere.reset(); };
        window.RunMenuCommand(kMenuKonfigurasi);
        user.onBox = {};
        EXPECT_TRUE(opened);
        EXPECT_THAT(user.TakeTexts(), testing::ElementsAre(Begins("The file cannot be opened: ")));
        EXPECT_FALSE(IsOpened(kKontro));
    }
}

// While the configuration is up, here with the settings open beforehand or not, other computers read the
// settings and back the books up at once; its save locks the record only for the write.
TEST_F(MainMenuTest, TheConfigurationKeepsNoOtherComputerFromTheSettingsWhileItIsUp) {
    Start();
    for (const bool open_here : {false, true}) {
        SCOPED_TRACE(open_here);
        if (open_here)
            DBKontroOpen();
        const DBServer reader(PathOf(kKontro));
        bool opened = false;
        driver.WhenOpens([&](Window& configuration) {
            opened = true;
            EXPECT_TRUE(DBServer(PathOf(kKontro)).IsOpen());
            const auto started = std::chrono::steady_clock::now();
            EXPECT_TRUE(BooksFreeze::Take(Ret_Dir_DB()));
            // The freeze waits 5 s for a copy that has the books alone.
            EXPECT_LT(std::chrono::steady_clock::now() - started, kBooksHoldWait / 2);
            configuration.ButtonTutup();
        });
        window.RunMenuCommand(kMenuKonfigurasi);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(user.TakeTexts().isEmpty());
        EXPECT_EQ(IsOpened(kKontro), open_here);
        DBKontroClose();
    }
}

TEST_F(MainMenuTest, ALogoffLeavesAReopenedSaleOnlyToAUserWhoMaySeeIt) {
    AddUser("Boss");
    const int clerk = AddUser("Clerk", kNoRights);
    StartOnASavedSale();

    WillLogIn("boss", "secret");
    window.RunMenuCommand(kMenuLogoff);
    EXPECT_EQ(window.liEditRecord, 1);

    WillLogIn("clerk", "secret");
    window.RunMenuCommand(kMenuLogoff);
    EXPECT_EQ(window.liEditRecord, 0);
    EXPECT_EQ(UserActiveGet(), clerk);
    EXPECT_TRUE(ActiveRightsGet().startsWith(kNoRights));

    driver.WhenOpens<WinLogin>([](WinLogin& login) { login.ButtonTutup(); });
    EXPECT_THROW(window.RunMenuCommand(kMenuLogoff), ProgramEnded);
}

// Another computer stopped in a write of the sales keeps the shown sale out on the way back to it: No
// prints nothing and leaves the sale shown; after a new login it closes the sale, which cannot be checked.
TEST_F(MainMenuTest, TheShownSaleKeptOutByAnotherComputerIsLeftOnNo) {
    const int boss = AddUser("Boss");
    StartOnASavedSale();
    AddSale(); // the stopped writer's

    EXPECT_THAT(RefusedWhileKeptOut(kTransa, [&] { window.RunMenuCommand(kMenuCetakNota); }),
                testing::ElementsAre(Holds("If not, the receipt is not printed.")));
    EXPECT_EQ(window.liEditRecord, 1);

    // The new sale's own reads are kept out too, and asked about as such.
    WillLogIn("boss", "secret");
    std::unique_ptr<sys::File> latch = StoppedWritersLatch(kTransa);
    user.Answer(Reply::No, 3);
    window.RunMenuCommand(kMenuLogoff);
    latch.reset();
    const QStringList asked = user.TakeTexts();
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_THAT(asked.front(), Holds("If not, the transaction shown is closed, not read again."));
    EXPECT_EQ(window.liEditRecord, 0);
    EXPECT_EQ(UserActiveGet(), boss);
}

TEST_F(MainMenuTest, EachReportEntryOpensItsReportWithTheIdleBoardHeldOff) {
    const NoPrinters machine;
    Start();
    Dir_Report_Set(SourceFolder() + "/layouts");
    AddSale();
    const auto choose = [this](int entry) {
        driver.WhenOpens<DialogWindow>([this](DialogWindow&) {
            EXPECT_TRUE(window.lNoStartBoard);
            driver.Click("ButtonOK");
        });
        window.RunMenuCommand(entry);
    };

    const std::pair<int, QString> previews[] = {{kMenuCetakRincian, "Form Rincian Transaksi"},
                                                {kMenuCetakRincianBatal, "Form Rincian Transaksi Batal"},
                                                {kMenuCetakTotal, "Form Total Transaksi"},
                                                {kMenuCetakLaporanKas, "Form Laporan Kas"},
                                                {kMenuCetakLaporanKasPerUser, "Form Laporan Kas Per User"}};
    for (const auto& [entry, caption] : previews) {
        choose(entry);
        const std::unique_ptr<report::Preview> preview(window.findChild<report::Preview*>());
        ASSERT_TRUE(preview) << qPrintable(user.LastText());
        EXPECT_EQ(preview->windowTitle(), caption);
    }
    choose(kMenuExportRincian);
    ASSERT_EQ(user.fileRequests.size(), 1);
    EXPECT_EQ(user.fileRequests[0].proposal, "Export Rincian Transaksi.xlsx");
}

} // namespace
