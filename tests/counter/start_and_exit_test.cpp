#include <gmock/gmock.h>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <filesystem>

#include "counter/app.h"
#include "counter/start_up.h"
#include "counter/win_customer_board.h"
#include "data/db_kontro.h"
#include "data/db_server.h"
#include "data/exclusive_mode.h"
#include "foundation/folders.h"
#include "maintenance/backup_files.h"
#include "maintenance/win_indexes.h"
#include "maintenance/win_zip.h"
#include "maintenance/zip.h"
#include "platform/system/files.h"
#include "platform/system/volume.h"
#include "tests/counter/support/running_office.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/hooked_disk.h"
#include "tests/platform/system/support/other_program.h"
#include "tests/platform/system/support/run_program.h"

namespace {

using testing::ElementsAre;

class StartTest : public RunningOfficeTest {
protected:
    /// What an exclusive operation leaves when it is cut short after erasing the customers.
    void LeaveFailedOperation() {
        DBSharedClose();
        CloseAllDB();
        Must(sys::MakeFolders(Ret_Dir_Back()));
        ASSERT_TRUE(
            ZipCompress(nullptr, Ret_File_BackupTemp(), {"M_KONTRO.QZ2", "M_PELANG.QZ2"}, Ret_Dir_DB()));
        sandbox.Write("FailedQZ.sys", "");
        Must(sys::Disk().Remove(PathOf(kPelang)));
        sandbox.Write("QZ2DB/M_SECURI.TMP", "the users");
        // Half a backup, as a process that was stopped before this one started left it.
        QFile part(sandbox.Write("QZ2Back/20240314.zip.part", "half"));
        ASSERT_TRUE(part.open(QFile::ReadWrite) &&
                    part.setFileTime(QDateTime::currentDateTime().addDays(-1), QFile::FileModificationTime));
    }
};

TEST_F(StartTest, ACancelledLoginEndsTheProgramWithoutABackup) {
    driver.WhenOpens<WinLogin>([&](WinLogin&) { driver.Press(Qt::Key_Escape); });
    EXPECT_THROW(StartUp(), ProgramEnded);
    EXPECT_EQ(user.TakeTexts(), QStringList());
    EXPECT_EQ(sandbox.Names("QZ2Back"), QStringList());
}

TEST_F(StartTest, RecoversTheTablesAndStillBeginsWithToday) {
    AddCustomer("Budi");
    LeaveFailedOperation();
    // Brought by the archive that the stopped restore was unpacking: it belongs to other books.
    sandbox.Write("QZ2DB/CHANGE_1.JNL", "of the backup");
    clock.Advance(std::chrono::hours(48));
    driver.WhenOpens<WinIndexes>([&](WinIndexes&) { driver.Type("\n\n"); });
    Start();

    EXPECT_THAT(user.TakeTexts(),
                ElementsAre(Begins("System found out"), Begins("Backup Data was restored")));
    EXPECT_EQ(VOOrderKeyCount(*SharedCustomers(), "ID"), 2);
    EXPECT_EQ(DBKontroGet().dAktif, Date(2024, 3, 17));
    EXPECT_TRUE(ListDBFilesGet().contains("M_PELANG.QZ2"));
    EXPECT_FALSE(sys::IsFile(Ret_File_SystemFailed()) || sys::IsFile(Ret_File_BackupTemp()));
    EXPECT_EQ(sandbox.Names("QZ2Back"), QStringList());
    EXPECT_FALSE(sys::IsFile(sandbox.Path("QZ2DB/M_SECURI.TMP")));
    EXPECT_FALSE(sys::IsFile(sandbox.Path("QZ2DB/CHANGE_1.JNL")) ||
                 sys::IsFile(sandbox.Path("QZ2DB/CHANGE_1.BAD")));
    EXPECT_EQ(UserActiveGet(), 1);
}

TEST_F(StartTest, TheUsersThatARestoreStoppedBeforeItsSafetyBackupSetAsideGo) {
    sandbox.Write("QZ2DB/M_SECURI.TMP", "the users");
    Start();
    EXPECT_EQ(user.TakeTexts(), QStringList());
    EXPECT_FALSE(sys::IsFile(sandbox.Path("QZ2DB/M_SECURI.TMP")));
}

// Where there is no printer, the receipt is a PDF file. One that the program was stopped in the middle of
// goes; one that is being written now, as by another copy of the program, stays.
TEST_F(StartTest, APrintoutThatWasCutShortGoes) {
    const QString stopped = "Printouts/2024-03-14 093015 Form transaksi.pdf.part";
    sandbox.Write(stopped, "half");
    ASSERT_TRUE(sandbox.SetModified(stopped, QDateTime::currentDateTime().addDays(-1)));
    sandbox.Write("Printouts/2024-03-14 093015 Form transaksi (2).pdf", "whole");
    sandbox.Write("Printouts/2024-03-17 093015 Form transaksi.pdf.part", "being written");
    Start();
    EXPECT_EQ(sandbox.Names("Printouts"), (QStringList{"2024-03-14 093015 Form transaksi (2).pdf",
                                                       "2024-03-17 093015 Form transaksi.pdf.part"}));
}

TEST_F(StartTest, AFailedRecoveryEndsTheProgramAndIsTriedAgain) {
    LeaveFailedOperation();
    sandbox.Write("QZ2Back/TEMP.zip", "no archive");
    EXPECT_THROW(StartUp(), ProgramEnded);
    EXPECT_TRUE(sys::IsFile(Ret_File_SystemFailed()) && sys::IsFile(Ret_File_BackupTemp()));
}

// The marker of a restore whose books cannot be told, as a share not reached yet leaves the data folder (not
// there, or empty), keeps the safety backup and ends the start, saying why. Once the books are there again
// without the restore's marker, they were in place: the copy goes, and nothing is put back.
TEST_F(StartTest, ARecoveryThatCannotTellTheBooksKeepsTheSafetyBackup) {
    DBSharedClose();
    CloseAllDB();
    Must(sys::MakeFolders(Ret_Dir_Back()));
    ASSERT_TRUE(ZipCompress(nullptr, Ret_File_BackupTemp(), {"M_KONTRO.QZ2"}, Ret_Dir_DB()));
    sandbox.Write("FailedQZ.sys", "A restore is under way.\n1f2e3d");
    const QString away = sandbox.Path("away");
    ASSERT_TRUE(QDir().rename(Ret_Dir_DB(), away));
    const auto kept = [&] {
        EXPECT_THAT(user.TakeTexts(),
                    ElementsAre(testing::AllOf(Holds("cannot be told whether its safety backup"),
                                               Holds("M_KONTRO.QZ2"))));
        EXPECT_TRUE(sys::IsFile(Ret_File_SystemFailed()) && sys::IsFile(Ret_File_BackupTemp()));
    };
    EXPECT_THROW(StartUp(), ProgramEnded);
    kept();
    EXPECT_FALSE(sys::IsFolder(Ret_Dir_DB())) << "no new books made in its place";
    Must(sys::MakeFolders(Ret_Dir_DB()));
    EXPECT_FALSE(CheckSystemStatus(nullptr));
    kept();
    QDir(Ret_Dir_DB()).removeRecursively();
    ASSERT_TRUE(QDir().rename(away, Ret_Dir_DB()));
    EXPECT_TRUE(CheckSystemStatus(nullptr));
    EXPECT_THAT(user.TakeTexts(), testing::IsEmpty());
    EXPECT_FALSE(sys::IsFile(Ret_File_SystemFailed()) || sys::IsFile(Ret_File_BackupTemp()));
}

// Where another program holds what a restore whose books are in place left, the start asks. Beside its
// failure marker nothing sound goes on, and the question says that No ends the program; a safety backup left
// alone is removed by the next start, and No goes on.
TEST_F(StartTest, ARestoresLeftoverHeldByAnotherProgramIsAskedAbout) {
    Must(sys::MakeFolders(Ret_Dir_Back()));
    const struct {
        QString held;
        bool goes_on;
        const char* question;
    } cases[] = {
        {Ret_File_SystemFailed(), false, "the program ends, and its next start tries again."},
        {Ret_File_BackupTemp(), true, "the program goes on, and its next start removes this file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held.toStdString());
        sandbox.Write("FailedQZ.sys", "A restore is under way.\n1f2e3d");
        Must(sys::ReplaceFile(Ret_File_BackupTemp(), "safety copy"));
        {
            const HookedDisk disk([&](HookedDisk::Call call, const QString& at) -> Status {
                if (call != HookedDisk::Call::Remove || !sys::IsSameFile(at, c.held))
                    return {};
                Failure held{Failure::InUse, "The file is in use", at};
                held.byAnotherProgram = true;
                return held;
            });
            user.Answer(Reply::No);
            EXPECT_EQ(CheckSystemStatus(nullptr), c.goes_on);
        }
        EXPECT_THAT(user.TakeTexts(),
                    ElementsAre(testing::AllOf(Begins("The start cannot delete this file: "),
                                               Holds(sys::Shown(c.held)),
                                               Holds(QString("Try again? If not, ") + c.question))));
        EXPECT_TRUE(sys::IsFile(c.held));
        EXPECT_EQ(sys::IsFile(Ret_File_SystemFailed()), !c.goes_on);
        RemoveLeftSafetyCopy();
        EXPECT_EQ(sys::IsFile(Ret_File_BackupTemp()), !c.goes_on);
        EXPECT_TRUE(CheckSystemStatus(nullptr)) << "the next start";
        EXPECT_FALSE(sys::IsFile(Ret_File_SystemFailed()) || sys::IsFile(Ret_File_BackupTemp()));
        EXPECT_THAT(user.TakeTexts(), testing::IsEmpty());
    }
}

// An index file that another program holds once the safety backup is back ends the start on No, saying so,
// with the markers kept: the next start puts the books back again and goes on.
TEST_F(StartTest, AnIndexFileHeldAfterARecoveryEndsTheStartAndTheNextRecovers) {
    AddCustomer("Budi");
    LeaveFailedOperation();
    const QByteArray index = sandbox.Read("QZ2DB/M_PELANG.CDX");
    {
        const HookedDisk disk(HeldByAnotherProgram(HookedDisk::Call::Remove, "M_PELANG.CDX"));
        user.Answer(Reply::No);
        EXPECT_FALSE(CheckSystemStatus(nullptr));
    }
    EXPECT_THAT(
        user.TakeTexts(),
        ElementsAre(Begins("System found out"),
                    testing::AllOf(Begins("The start cannot delete this file: "), Holds("M_PELANG.CDX"),
                                   Holds("Try again? If not, the program ends, and its next start "
                                         "tries again."))));
    EXPECT_EQ(sandbox.Read("QZ2DB/M_PELANG.CDX"), index);
    EXPECT_TRUE(sys::IsFile(Ret_File_SystemFailed()) && sys::IsFile(Ret_File_BackupTemp()));

    EXPECT_TRUE(CheckSystemStatus(nullptr));
    EXPECT_THAT(user.TakeTexts(),
                ElementsAre(Begins("System found out"), Begins("Backup Data was restored")));
    EXPECT_FALSE(sys::IsFile(sandbox.Path("QZ2DB/M_PELANG.CDX")));
    const DBServer customers(PathOf(kPelang));
    VOGoto(customers, 2);
    EXPECT_EQ(customers.Text("NAMA"), "Budi");
    EXPECT_FALSE(sys::IsFile(Ret_File_SystemFailed()) || sys::IsFile(Ret_File_BackupTemp()));
}

TEST_F(StartTest, AnOldComputerDateIsOnlyAWarning) {
    clock.Set({{1999, 12, 31}, {9, 0}});
    Start();
    EXPECT_THAT(user.TakeTexts(), ElementsAre(Begins("Your computer date/time")));
    EXPECT_EQ(UserActiveGet(), 1);
}

TEST_F(StartTest, ANearlyFullDiskIsOnlyAWarning) {
    disk.FullAfter(100 * 1024 * 1024);
    Start();
    EXPECT_THAT(user.TakeTexts(), ElementsAre(Holds("not enough (100MB)")));
    EXPECT_EQ(UserActiveGet(), 1);
}

TEST_F(StartTest, TheLanguageComesFromTheSettingsIfTheyCanBeRead) {
    App app;
    Configure({{"BAHASA", kIndonesian}});
    app.StartPreset();
    EXPECT_EQ(LanguageGet(), kIndonesian);

    LanguageSet(kEnglish);
    sandbox.Write("QZ2DB/M_KONTRO.QZ2", "damaged");
    app.StartPreset();
    EXPECT_EQ(LanguageGet(), kEnglish);
    EXPECT_EQ(user.TakeTexts(), QStringList());
}

TEST_F(StartTest, RefusesAFolderInUseOrOnTheNetwork) {
    App app;
    auto other_copy = Must(sys::Disk().Open(sandbox.Write("CopyPlm.rgt", ""), {}));
    EXPECT_FALSE(app.StartInit());
    EXPECT_THAT(user.LastText(), Begins("System failed enter to Exclusive Mode!"));
    other_copy.reset();
    EXPECT_TRUE(app.StartInit());

    struct Network : sys::Volumes {
        sys::Volume Of(const QString&) const override { return {sys::Volume::Remote, "/"}; }
    } network;
    const Seam<sys::Volumes> seam(network);
    EXPECT_FALSE(app.StartInit());
    EXPECT_THAT(user.LastText(), Begins("This Application cannot be run directly from Network,"));
}

// The books' locks would guard nothing on a share that keeps them on one computer.
TEST_F(StartTest, RefusesADataFolderOnAShareThatKeepsNoLocksBetweenComputers) {
    struct KeptAtHome : sys::MountTable {
        QByteArray Text() const override { return "41 29 0:52 / / rw - cifs //server/books rw,nobrl\n"; }
    } share;
    const Seam<sys::MountTable> seam(share);
    EXPECT_THROW(StartUp(), ProgramEnded);
    EXPECT_THAT(user.LastText(),
                testing::AllOf(Holds(sys::Shown(Ret_Dir_DB())), Holds("keeps no locks between computers"),
                               Holds("Mount that share without nobrl")));
}

// A scanner's hold of the marker is no other user; No to waiting for it ends the program, and the box says
// so.
TEST_F(StartTest, AnotherProgramsHoldOfTheMarkerAsksWhetherToTryAgain) {
    App app;
    for (const Reply reply : {Reply::No, Reply::Yes}) {
        OtherProgramsHold scanner(sandbox.Write("CopyPlm.rgt", ""));
        user.onBox = [&](const Box&) { scanner.Release(); };
        user.Answer(reply);
        EXPECT_EQ(app.StartInit(), reply == Reply::Yes);
        EXPECT_EQ(user.TakeTexts().filter("Try again? If not, the program ends.").size(), 1);
        CloseCheckHandle();
    }
}

TEST_F(StartTest, OneMonitorGetsNoBoard) {
    Start();
    EXPECT_FALSE(window.oWinCustomerBoard || window.oWinKursBoard);
}

TEST_F(StartTest, TheAmountsShowTheSeparatorsOfTheSettingsBeforeTheFirstKey) {
    Configure({{"SEP_THO", ","}, {"SEP_DEC", "."}});
    Start();
    const QStringList shown = {window.oDCNilaiDari.text().trimmed(), window.oDCKurs.text().trimmed(),
                               window.oDCNilaiKe.text().trimmed()};
    EXPECT_THAT(shown, ElementsAre("0.00", "0.0000", "0.00"));
}

// Screens are fixed when a process starts, so this runs the tests below in one that has two.
TEST(TwoMonitorsTest, InAProcessOfTheirOwn) {
    const Sandbox sandbox;
    const QString screens = sandbox.Write("screens.json", R"({"screens": [
        {"name": "right", "x": 1024, "y": 0, "width": 1280, "height": 720},
        {"name": "left", "x": 0, "y": 0, "width": 1024, "height": 768}]})");
    // The test program again, with the screens for its platform. Its arguments are split at colons, which a
    // Windows path has, so the file is named from the current folder.
    const QString folder = QDir::currentPath();
    QDir::setCurrent(sandbox.Path());
    qputenv("VU_TEST_PLATFORM", "offscreen:configfile=" + QFileInfo(screens).fileName().toUtf8());
    const ProgramResult result =
        RunHere(QApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=DISABLED_SecondMonitorTest.*"});
    qunsetenv("VU_TEST_PLATFORM");
    QDir::setCurrent(folder);
    EXPECT_TRUE(result.output.contains("[  PASSED  ] 3 tests")) << result.output.constData();
}

class DISABLED_SecondMonitorTest : public RunningOfficeTest {
protected:
    /// Qt makes either of the two the primary one, which it lists first.
    const QRect second_screen = QApplication::screens().last()->geometry();
};

TEST_F(DISABLED_SecondMonitorTest, TheCustomerDisplayFollowsTheCounterUntilTheExit) {
    Start();
    const QPointer display = window.oWinCustomerBoard;
    ASSERT_TRUE(display && !window.oWinKursBoard);
    EXPECT_EQ(display->geometry(), second_screen);
    EXPECT_EQ(display->oDCBTerima.oBTransaksiTotal, &window.oDCBTerima.oBTransaksiTotal);
    EXPECT_EQ(display->oDCBBayar.oBTransaksiTotal, &window.oDCBBayar.oBTransaksiTotal);
    EXPECT_EQ(&driver.Active(), &window);
    user.Answer(Reply::Yes);
    window.RequestClose();
    EXPECT_TRUE(display->IsClosed());
}

TEST_F(DISABLED_SecondMonitorTest, TheRatesCanTakeItsPlace) {
    Configure({{"KURS_BOEXT", true}});
    Start();
    ASSERT_TRUE(window.oWinKursBoard && !window.oWinCustomerBoard);
    EXPECT_EQ(window.oWinKursBoard->geometry(), second_screen);
}

TEST_F(DISABLED_SecondMonitorTest, CanBeLeftAlone) {
    Configure({{"NON_EXTMON", true}});
    Start();
    EXPECT_FALSE(window.oWinCustomerBoard || window.oWinKursBoard);
}

class ExitTest : public RunningOfficeTest {
protected:
    ExitTest() { Start(); }

    bool Exit(Reply reply = Reply::Yes) {
        user.Answer(reply);
        return window.RequestClose();
    }
};

TEST_F(ExitTest, NoKeepsEverythingOpen) {
    EXPECT_FALSE(Exit(Reply::No));
    EXPECT_EQ(user.LastText(), "Are you sure want to exit VU-ROZID?");
    EXPECT_TRUE(kTransa.IsOpen());
    EXPECT_FALSE(window.lNoStartBoard);
}

TEST_F(ExitTest, EnterKeepsASaleThatIsOnTheCounter) {
    EXPECT_FALSE(Exit(Reply::No));
    EXPECT_EQ(user.boxes.back().preset, Reply::Yes);
    window.FieldCatatan("torn notes");
    EXPECT_FALSE(Exit(Reply::No));
    EXPECT_EQ(user.boxes.back().preset, Reply::No);
}

TEST_F(ExitTest, KeepsThirtyOlderBackupsAndWhatIsNoBackup) {
    // The day's own from the Backup button, which the exit's replaces, is none of the thirty.
    sandbox.Write("QZ2Back/20240315.zip", "from the Backup button");
    QStringList kept{"2 by hand.zip", "20240315.zip", "Manual.zip"};
    for (int day = 0; day < 35; ++day) {
        const QString name = (Date(2024, 1, 1) + day).ToSortable() + ".Zip";
        sandbox.Write("QZ2Back/" + name, "old");
        if (day >= 5)
            kept << name;
    }
    sandbox.Write("QZ2Back/2 by hand.zip", "old");
    sandbox.Write("QZ2Back/Manual.zip", "old");
    // Kept when a day's backup could not be replaced: neither one of the thirty nor removed with them.
    sandbox.Write("QZ2Back/20240220-new.Zip", "packed");
    kept << "20240220-new.Zip";
    EXPECT_TRUE(Exit());
    kept.sort();
    EXPECT_EQ(sandbox.Names("QZ2Back"), kept);
    EXPECT_FALSE(kTransa.IsOpen());
}

// A link planted under the name the day's backup is packed under leads the backup nowhere else.
TEST_F(ExitTest, ALinkUnderTheBackupsTemporaryNameIsNotWrittenThrough) {
    const QString outside = sandbox.Write("Elsewhere/t.txt", "someone's"), day = "QZ2Back/20240315.Zip";
    std::error_code made;
    std::filesystem::create_directories(sandbox.Path("QZ2Back").toStdString());
    std::filesystem::create_symlink(outside.toStdString(),
                                    sandbox.Path("QZ2Back/20240315-new.Zip.part").toStdString(), made);
    if (made)
        GTEST_SKIP() << "no symbolic links here";
    EXPECT_TRUE(Exit());
    EXPECT_EQ(sandbox.Read("Elsewhere/t.txt"), "someone's");
    EXPECT_FALSE(QFileInfo(sandbox.Path(day)).isSymLink());
    EXPECT_EQ(ZipGetDirList(nullptr, sandbox.Path(day)).size(), 10);
}

TEST_F(ExitTest, EnterAndSpaceDoNotCancelTheBackup) {
    bool pressed = false;
    QTimer::singleShot(0, &window, [&] {
        pressed = dynamic_cast<WinCompress*>(QApplication::activeModalWidget()) != nullptr;
        driver.Type("\n \n");
    });
    EXPECT_TRUE(Exit());
    EXPECT_TRUE(pressed);
    EXPECT_EQ(ZipGetDirList(nullptr, sandbox.Path("QZ2Back/20240315.Zip")).size(), 10);
}

TEST_F(ExitTest, LeavesTheBackupToTheCopyThatHoldsTheMarker) {
    const auto other_copy = Must(sys::Disk().Open(sandbox.Write("VQBackup.sta", ""), {}));
    EXPECT_TRUE(Exit());
    EXPECT_EQ(sandbox.Names("QZ2Back"), QStringList());
    EXPECT_EQ(user.boxes.size(), 1) << "the exit's question alone";
}

// A scanner or a backup program that holds the marker is no copy that backs up: the user is told, and may
// wait for it.
struct MarkerHeldTest : ExitTest, testing::WithParamInterface<Reply> {};

INSTANTIATE_TEST_SUITE_P(NoAndYes, MarkerHeldTest, testing::Values(Reply::No, Reply::Yes));

TEST_P(MarkerHeldTest, AnotherProgramsHoldAsksWhetherToTryAgain) {
    const QString marker = sandbox.Write("VQBackup.sta", "");
    OtherProgramsHold backup_program(marker);
    user.onBox = [&](const Box& box) {
        if (box.text.contains("VQBackup.sta"))
            backup_program.Release();
    };
    user.Answer(Reply::Yes);
    user.Answer(GetParam());
    EXPECT_TRUE(window.RequestClose());
    EXPECT_THAT(user.LastText().split("\r\n"),
                ElementsAre(Begins("The daily backup is not written yet: Cannot open " +
                                   QDir::toNativeSeparators(marker)),
                            "Another program is using the file: close it, then try again.",
                            "Try again? If not, today's backup is not written."));
    EXPECT_EQ(sandbox.Names("QZ2Back"),
              GetParam() == Reply::Yes ? QStringList{"20240315.Zip"} : QStringList());
}

// A table held while the backup reads it: Yes packs the whole day once it is let go, No leaves the backups
// as they were.
TEST_P(MarkerHeldTest, ATableHeldByAnotherProgramAsksWhetherToTryAgain) {
    CloseAllDB(); // the hold shares nothing, so it can begin only once the program has let go
    OtherProgramsHold scanner(PathOf(kTransa));
    int asked = 0;
    user.onBox = [&](const Box& box) {
        if (box.text.contains("M_TRANSA.QZ2") && ++asked == 1)
            scanner.Release();
    };
    user.Answer(Reply::Yes);
    user.Answer(GetParam());
    EXPECT_TRUE(window.RequestClose());
    EXPECT_EQ(asked, 1);
    if (GetParam() == Reply::Yes) {
        EXPECT_EQ(ZipGetDirList(nullptr, sandbox.Path("QZ2Back/20240315.Zip")).size(), 10);
    } else {
        EXPECT_THAT(
            user.LastText().split("\r\n").last(),
            "Try again? If not, no new backup is written; the ones before stay, and nothing is lost.");
        EXPECT_EQ(sandbox.Names("QZ2Back"), QStringList());
    }
}

} // namespace
