#include "maintenance/restore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/restore_claim.h"
#include "data/table_id.h"
#include "foundation/directories.h"
#include "foundation/error_handler.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "foundation/language.h"
#include "maintenance/backup_files.h"
#include "maintenance/books_snapshot.h"
#include "maintenance/win_backup_restore.h"
#include "platform/system/archive.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/fault_loop.h"
#include "tests/data/support/latch_at_reopen.h"
#include "tests/maintenance/support/books.h"
#include "tests/maintenance/support/restore_workers.h"
#include "tests/platform/system/support/other_program.h"
#include "tests/platform/system/support/run_program.h"
#include "tests/platform/system/support/second_process.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

using Ids = QList<int>;

/// The note that comes before the restore takes the books, whether it goes ahead or not.
const auto kSafetyNote = Begins("Before this process");

/// A backup with the sale 1, and since then the sale 2 and a second user.
class RestoreTest : public BooksTest {
protected:
    RestoreTest() {
        AddSale(1);
        Must(sys::MakeFolders(Ret_Dir_Back()));
        ListDBFilesSet(VODirList(Ret_Dir_DB() + "/M_*.QZ2"));
        EXPECT_TRUE(Pack(backup, ListDBFilesGet(), Ret_Dir_DB()));
        AddSale(2);
        AddUser("clerk");
        // Every box that only tells comes while another computer could start, with the claim let go.
        user.onBox = [](const Box& box) {
            if (box.kind != Box::Question) {
                EXPECT_FALSE(QFileInfo::exists(RestoreMarkPath(Ret_Dir_DB())))
                    << "the claim is held at: " << box.text.toStdString();
            }
        };
    }

    RestoreOutcome Restore(const QString& archive) {
        report = RestoreData(nullptr, archive, workers);
        return report.outcome;
    }

    static void Restart() { RestartAfterRestore(); }

    struct Member {
        QString name;
        QString content =
            {}; ///< in Python, where `table` is the member's bytes in the backup; none leaves it out
        int kind = 0100644; ///< of entry, as Unix archivers keep it
    };

    /// The backup with members added, changed or left out; by an independent writer.
    QString Forged(const QList<Member>& members) {
        const QString path = sandbox.Path(QString("forged%1.zip").arg(++forged_));
        QStringList arguments = {"-c", R"(
import sys, zipfile
source, target, *members = sys.argv[1:]
members = [members[i:i + 3] for i in range(0, len(members), 3)]
with zipfile.ZipFile(source) as old, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as new:
    for kept in sorted(set(old.namelist()) - {name for name, _, _ in members}):
        new.writestr(kept, old.read(kept))
    for name, content, kind in members:
        if content == "-": continue
        entry = zipfile.ZipInfo(name)
        entry.external_attr, entry.compress_type = int(kind) << 16, zipfile.ZIP_DEFLATED
        table = old.read(name) if name in old.namelist() else b""
        new.writestr(entry, eval(content, {"table": table, "old": old})))",
                                 backup, path};
        for (const Member& member : members)
            arguments << member.name << (member.content.isEmpty() ? "-" : member.content)
                      << QString::number(member.kind);
        OutputOf("python3", arguments);
        return path;
    }
    QString Forged(const QString& name, const QString& content = {}, int kind = 0100644) {
        return Forged({{name, content, kind}});
    }

    /// The journals of the data folder, by name.
    Files Journals() const {
        Files journals;
        for (const QString& name : sandbox.Names("QZ2DB")) {
            if (IsChangeJournal(name))
                journals[name] = sandbox.Read("QZ2DB/" + name);
        }
        return journals;
    }

    QStringList TablesOfTheBackup() const {
        QStringList tables = Must(sys::ListArchive(backup));
        tables.sort();
        return tables;
    }
    /// The backup's tables, and the file that keeps a restore out while a start works.
    QStringList FolderAfterRestore() const {
        QStringList names = TablesOfTheBackup() << "RESTORE.LCK";
        names.sort();
        return names;
    }

    const QString backup = sandbox.Path("QZ2Back/A Backup With A Long Name.ZIP");
    RestoreWorkers workers = kQuietWorkers;
    RestoreReport report;

private:
    int forged_ = 0;
};

TEST_F(RestoreTest, BringsBackTheBooksAndKeepsTheUsers) {
    ASSERT_EQ(Restore(backup), RestoreOutcome::Restored);
    EXPECT_FALSE(VOFile(Ret_File_SystemFailed()));
    EXPECT_EQ(sandbox.Names("QZ2DB"), FolderAfterRestore());
    EXPECT_EQ(sandbox.Names("QZ2Back"), QStringList({sys::FileNameOf(backup), "O_20240315.zip"}));
    Restart();
    EXPECT_EQ(Stored(kTransa, "ID"), Ids({1}));
    EXPECT_EQ(Stored(kSecuri, "ID"), Ids({1, 2}));
    EXPECT_EQ(TableIDGet(nullptr, Counter::User), 2);

    // The way back leads through the file that the restore wrote first.
    ASSERT_EQ(Restore(sandbox.Path("QZ2Back/O_20240315.zip")), RestoreOutcome::Restored);
    Restart();
    EXPECT_EQ(Stored(kTransa, "ID"), Ids({1, 2}));
}

TEST_F(RestoreTest, EachRestoreOfADayKeepsASafetyBackupOfItsOwn) {
    for (int time = 0; time < 2; ++time) {
        ASSERT_EQ(Restore(backup), RestoreOutcome::Restored);
        Restart();
    }
    EXPECT_EQ(sandbox.Names("QZ2Back"),
              QStringList({sys::FileNameOf(backup), "O_20240315.zip", "O_20240315_2.zip"}));
    // The first still holds the sale that only it has.
    ASSERT_EQ(Restore(sandbox.Path("QZ2Back/O_20240315.zip")), RestoreOutcome::Restored);
    Restart();
    EXPECT_EQ(Stored(kTransa, "ID"), Ids({1, 2}));
    EXPECT_EQ(SafetyBackupPath(), sandbox.Path("QZ2Back/O_20240315_4.zip"));
}

TEST_F(RestoreTest, ATruncatedAnEmptyOrAHostileArchiveChangesNothing) {
    const QByteArray whole = Must(sys::ReadFile(backup));
    const QString archives[] = {
        sandbox.Write("truncated.zip", whole.left(whole.size() / 2)),
        sandbox.Write("garbled.zip", QByteArray(whole).replace(60, 8, "garbage!")),
        sandbox.Write("no bytes.zip", {}),
        sandbox.Write("no members.zip", QByteArray("PK\5\6") + QByteArray(18, '\0')),
        sandbox.Path("missing.zip"),
        Forged("../FailedQZ.sys", "'x'"),
        Forged("..\\M_EXTRA.QZ2", "'x'"),
        Forged(sandbox.Path("absolute"), "'x'"),
        Forged("m_securi.tmp", "'other users'"),
        Forged("M_KONTRO.QZ2"),
        // What claims to be a table must be one, in the data folder itself and of the size it says.
        Forged("M_TRANSA.QZ2", "'/etc/passwd'", 0120777),
        Forged("old/M_TRANSA.QZ2", "old.read('M_TRANSA.QZ2')"),
        Forged("M_TRANSA.QZ2", "'no table'"),
        Forged("M_TRANSA.QZ2", "table + bytes(3_000_000)"),
        // A table by its content, under a name that no file of the data folder can have.
        Forged("M_" + QString(300, u'X') + ".QZ2", "old.read('M_TRANSA.QZ2')"),
        Forged("CHANGE_" + QString(300, u'1') + ".JNL", "'before-image'"),
#ifdef Q_OS_WIN
        Forged("M_A<B.QZ2", "old.read('M_TRANSA.QZ2')"),
#endif
    };
    const int writes = disk.Writes();
    for (const QString& archive : archives) {
        EXPECT_EQ(Restore(archive), RestoreOutcome::Refused) << qPrintable(archive);
        EXPECT_THAT(user.TakeTexts(), testing::ElementsAre(Begins("Error ..., ")));
    }
    EXPECT_EQ(disk.Writes(), writes);
    EXPECT_TRUE(kTransa.IsOpen() && kSecuri.IsOpen());
}

TEST_F(RestoreTest, ABackupThatNeedsAPasswordIsToldApart) {
    const QString locked = sandbox.Path("locked.zip");
    QStringList tables;
    for (const QString& name : ListDBFilesGet())
        tables << sys::JoinPath(Ret_Dir_DB(), name);
    ASSERT_TRUE(sys::WriteArchive(locked, tables, {.password = "secret"}));
    for (const auto& [language, text] : {std::pair{kEnglish, "The backup is encrypted with a password"},
                                         std::pair{kIndonesian, "Backup ini dienkripsi dengan password"}}) {
        LanguageSet(language);
        EXPECT_EQ(Restore(locked), RestoreOutcome::Refused);
        EXPECT_THAT(user.TakeTexts(), testing::ElementsAre(Holds(text)));
    }
}

TEST_F(RestoreTest, WritesOnlyTheTablesAndNamesWhatItLeftOut) {
    const QString archive = Forged({{"M_TRANSA.CDX", "'an index of other days'"},
                                    {"readme.txt", "'hello'"},
                                    {"photos/", "''", 040755},
                                    {"link", "'/etc/passwd'", 0120777},
                                    {"BIG.BIN", "bytes(50_000_000)"}});
    ASSERT_EQ(Restore(archive), RestoreOutcome::Restored);
    EXPECT_EQ(sandbox.Names("QZ2DB"), FolderAfterRestore());
    report.leftOut.sort();
    EXPECT_EQ(report.leftOut, QStringList({"BIG.BIN", "M_TRANSA.CDX", "link", "photos/", "readme.txt"}));
    EXPECT_EQ(LeftOutText(report.leftOut), "These files are no part of a backup and were not restored: "
                                           "BIG.BIN, M_TRANSA.CDX, link, photos/, readme.txt");
    EXPECT_THAT(LeftOutText(QList<QString>(12, "x")), Holds("x, x and 2 more"));
    EXPECT_EQ(LeftOutText({}), "");
}

TEST_F(RestoreTest, HoldsItsCopyOfTheUsersWhileItRuns) {
    const QString saved_users = Ret_Dir_DB() + "/M_SECURI.TMP";
    // What a restore that was stopped before its safety backup left.
    sandbox.Write("QZ2DB/M_SECURI.TMP", "users of an older day");
    workers.pack = [&](const QString& archive, const QStringList& files, const QString& folder) {
        // As a start on another computer would try it.
        const Status removal = sys::Disk().Remove(saved_users);
        EXPECT_TRUE(!removal && removal.Error().kind == Failure::InUse);
        return Pack(archive, files, folder);
    };
    ASSERT_EQ(Restore(backup), RestoreOutcome::Restored);
    EXPECT_FALSE(VOFile(saved_users));
    Restart();
    EXPECT_EQ(Stored(kSecuri, "ID"), Ids({1, 2}));
}

TEST_F(RestoreTest, ABackupThatNoStartCouldUseIsTakenBack) {
    for (const QString& archive : {Forged("M_TRANEX.QZ2", "table[:32]"), Forged("M_MAUANG.QZ2")}) {
        ASSERT_EQ(Restore(archive), RestoreOutcome::Failed);
        EXPECT_FALSE(VOFile(Ret_File_SystemFailed()));
        EXPECT_FALSE(VOFile(Ret_Dir_DB() + "/M_SECURI.TMP"));
        EXPECT_EQ(VOOrderKeyCount(kTranEx, "TRANSA_ID"), 4);
        EXPECT_TRUE(kSecuri->IsLocked(1));
    }
}

// Where another computer's latch keeps a table out as a restore that failed opens the tables again, No ends
// the program, and the question says that the books stay as they were.
TEST_F(RestoreTest, ATableKeptOutAsAFailedRestoreOpensTheTablesAgainIsAskedAbout) {
    const QString archive = Forged("M_MAUANG.QZ2");
    std::optional<LatchAtReopen> disk;
    // The last step before the tables are opened again.
    workers.buildMissingIndexes = [&] {
        BuildMissingIndexes();
        disk.emplace(kTransa);
    };
    user.Answer(Reply::No);
    EXPECT_THROW(Restore(archive), ProgramEnded);
    EXPECT_THAT(user.TakeTexts(),
                testing::Contains(Holds("Try again? If not, the books stay as they were before the restore, "
                                        "and the program ends.")));
}

TEST_F(RestoreTest, AJournalOfACutShortChangeStaysWithItsBooks) {
    const QString journal = Ret_Dir_DB() + "/CHANGE_2.JNL";
    Must(sys::ReplaceFile(journal, QByteArray("before-image")));

    ASSERT_EQ(Restore(Forged("M_MAUANG.QZ2")), RestoreOutcome::Failed);
    EXPECT_EQ(sys::ReadFile(journal).ValueOr({}), "before-image");

    const QString set_aside = Ret_Dir_DB() + "/CHANGE_1.BAD";
    Must(sys::ReplaceFile(set_aside, QByteArray("for a supervisor")));
    ASSERT_EQ(Restore(backup), RestoreOutcome::Restored);
    EXPECT_FALSE(VOFile(journal));
    EXPECT_EQ(sys::ReadFile(set_aside).ValueOr({}), "for a supervisor");
    Restart();
    ASSERT_EQ(Restore(sandbox.Path("QZ2Back/O_20240315_2.zip")), RestoreOutcome::Restored);
    EXPECT_EQ(report.leftOut, QStringList({"CHANGE_1.BAD"}));
    EXPECT_EQ(sys::ReadFile(journal).ValueOr({}), "before-image");
}

TEST_F(RestoreTest, ARestoreThatFailsLeavesNoJournalOfItsArchive) {
    sandbox.Write("QZ2DB/CHANGE_2.JNL", "the old books' own");
    const Files own = Journals();
    bool came = false; // the backup's journal, beside the old books
    workers.unpack = [&](const QString& archive, const QStringList& members, const QString& folder) {
        const bool done = Unpack(archive, members, folder);
        came = came || VOFile(Ret_Dir_DB() + "/CHANGE_1.JNL");
        return done;
    };
    // A table missing, and one damaged.
    for (const QString& archive :
         {Forged({{"M_MAUANG.QZ2"}, {"CHANGE_1.JNL", "b'of the backup'"}}),
          Forged({{"M_TRANEX.QZ2", "table[:32]"}, {"CHANGE_1.JNL", "b'of the backup'"}})}) {
        ASSERT_EQ(Restore(archive), RestoreOutcome::Failed);
        EXPECT_FALSE(came);
        EXPECT_EQ(Journals(), own);
        Restart();
        EXPECT_EQ(Journals(), own);
        EXPECT_EQ(Stored(kTransa, "ID"), Ids({1, 2}));
    }
}

TEST_F(RestoreTest, KeepsWhatASupervisorIsToLookAtWhereItIsAndInTheSafetyBackup) {
    const Files kept = {{"CHANGE_1.BAD", "a journal set aside"},
                        {"M_TRANEX.NEW", "a repair's clean copy"},
                        {"M_TRANSA.OLD", "the records a repair dropped"}};
    for (auto file = kept.begin(); file != kept.end(); ++file)
        sandbox.Write("QZ2DB/" + file.key(), file.value());
    const auto kept_in_place = [&] {
        for (auto file = kept.begin(); file != kept.end(); ++file)
            EXPECT_EQ(sandbox.Read("QZ2DB/" + file.key()), file.value()) << qPrintable(file.key());
    };
    ASSERT_EQ(Restore(backup), RestoreOutcome::Restored);
    kept_in_place();
    const QString safety = sandbox.Path("QZ2Back/O_20240315.zip");
    EXPECT_THAT(Must(sys::ListArchive(safety)), testing::IsSupersetOf(kept.keys()));
    Restart();

    // A restore takes only tables and journals, and names the rest, which is still where it was.
    ASSERT_EQ(Restore(safety), RestoreOutcome::Restored);
    report.leftOut.sort();
    EXPECT_EQ(report.leftOut, kept.keys());
    kept_in_place();
    Restart();
    EXPECT_EQ(Stored(kTransa, "ID"), Ids({1, 2}));
}

/// A file that the restore would have to erase, kept from it while it lives.
struct Unerasable {
    QString name;
    std::function<std::function<void()>(const QString& path)> keep; ///< gives what lets go again
    const char* advice;
};

TEST_F(RestoreTest, IsStoppedWithNothingTouchedBesideAFileThatCannotBeErased) {
    sandbox.Write("QZ2DB/CHANGE_2.JNL", "before-image");
    // The tables are opened again, and the login lock of the user written anew.
    const auto books_beside_the_users = [&] {
        Files files = FilesIn("QZ2DB");
        files.remove("M_SECURI.QZ2");
        files.remove("M_SECURI.CDX");
        files.remove("RESTORE.LCK"); // holds no data
        return files;
    };
    const auto held_by_this_layer = [](const QString& path) -> std::function<void()> {
        auto held = std::make_shared<std::unique_ptr<sys::File>>(Must(sys::Disk().Open(path, {})));
        return [held] { held->reset(); };
    };
    const Unerasable files[] = {
        // Another copy, here or on another computer, has the books open.
        {"CHANGE_2.JNL", held_by_this_layer, "wait until it is done, then try again."},
        {"M_KURSMA.QZ2", held_by_this_layer, "wait until it is done, then try again."},
#ifdef Q_OS_WIN
        {"CHANGE_2.JNL",
         [](const QString& path) -> std::function<void()> {
             const auto permissions = QFile::permissions(path);
             EXPECT_TRUE(QFile::setPermissions(path, QFile::ReadOwner)); // the read-only attribute
             return [=] { QFile::setPermissions(path, permissions); };
         },
         "make it writable"},
#else
        {"CHANGE_2.JNL",
         [](const QString& path) -> std::function<void()> {
             OutputOf("chattr", {"+i", path});
             return [path] { OutputOf("chattr", {"-i", path}); };
         },
         "make it writable"},
#endif
    };
    for (const Unerasable& file : files) {
        SCOPED_TRACE(testing::Message() << "case " << &file - files << ": " << file.name.toStdString());
        const QString path = Ret_Dir_DB() + "/" + file.name;
        const Files data = books_beside_the_users(), backups = FilesIn("QZ2Back");
        const std::function<void()> let_go = file.keep(path);
        EXPECT_EQ(Restore(backup), RestoreOutcome::Failed);
        let_go();
        EXPECT_THAT(user.TakeTexts(),
                    testing::ElementsAre(
                        kSafetyNote, testing::AllOf(Begins("The restore was stopped, your data have not been "
                                                           "changed. This file cannot be deleted:"),
                                                    Holds(sys::Shown(path)), Holds(file.advice))));
        EXPECT_EQ(books_beside_the_users(), data);
        EXPECT_EQ(FilesIn("QZ2Back"), backups);
        EXPECT_EQ(Stored(kSecuri, "ID"), Ids({1, 2}));
        EXPECT_TRUE(kTransa.IsOpen() && kSecuri->IsLocked(1));
    }
    ASSERT_EQ(Restore(backup), RestoreOutcome::Restored);
    EXPECT_EQ(Journals(), Files());
}

// What stands under a name that the restore writes is looked at before the erase: anything but a plain file
// stops it with nothing touched, and the box names it.
TEST_F(RestoreTest, IsStoppedWithNothingTouchedBesideAnythingButAFileUnderANameItWrites) {
    const QString archive = Forged("CHANGE_5.JNL", "b'of the backup'");
    const QString path = Ret_Dir_DB() + "/CHANGE_5.JNL";
    const struct {
        const char* form;
        std::function<void()> plant;
        QString path;
    } forms[] = {
        {"folder", [&] { Must(sys::MakeFolders(path + "/inside")); }, path},
        {"folder beside", [&] { Must(sys::MakeFolders(path + ".part/inside")); }, path + ".part"},
#ifndef Q_OS_WIN
        {"link to a table", [&] { ASSERT_TRUE(QFile::link("M_TRANSA.QZ2", path)); }, path},
        {"link to nothing", [&] { ASSERT_TRUE(QFile::link("gone", path)); }, path},
        {"pipe", [&] { OutputOf("mkfifo", {path}); }, path},
#endif
    };
    for (const auto& [form, plant, path] : forms) {
        SCOPED_TRACE(form);
        plant();
        const QStringList backups = sandbox.Names("QZ2Back");
        const Ids sales = Stored(kTransa, "ID");
        EXPECT_EQ(Restore(archive), RestoreOutcome::Failed);
        EXPECT_THAT(user.TakeTexts(),
                    testing::ElementsAre(
                        kSafetyNote,
                        testing::AllOf(Begins("The restore was stopped, your data have not been changed."),
                                       Holds(sys::Shown(path)))));
        EXPECT_EQ(sandbox.Names("QZ2Back"), backups) << "no safety backup";
        EXPECT_EQ(Stored(kTransa, "ID"), sales);
        EXPECT_TRUE(QFileInfo(path).isSymLink() || QFileInfo(path).exists()) << "left as it was";
        EXPECT_TRUE(kTransa.IsOpen() && kSecuri->IsLocked(1));
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    ASSERT_EQ(Restore(archive), RestoreOutcome::Restored);
    EXPECT_EQ(Journals(), Files({{"CHANGE_5.JNL", "of the backup"}}));
}

// A journal that came beside the books once the restore erased them, and that the putting back cannot erase,
// ends the program with the failure marker kept, rather than leave the journal beside the old books.
TEST_F(RestoreTest, ThePutBackStopsBesideAJournalItCannotErase) {
    // The books are out: the marker stays, for the next start to put them back, but no box comes while the
    // claim is held.
    user.onBox = [](const Box& box) {
        if (box.kind != Box::Question) {
            EXPECT_NE(Must(ReadRestoreMark(Ret_Dir_DB())).state, RestoreMark::Running)
                << box.text.toStdString();
        }
    };
    const QString journal = Ret_Dir_DB() + "/CHANGE_7.JNL";
    std::unique_ptr<sys::File> held;
    workers.unpack = [&](const QString& archive, const QStringList& members, const QString& folder) {
        if (archive == Ret_File_BackupTemp())
            return Unpack(archive, members, folder);
        Must(sys::ReplaceFile(journal, QByteArray("of a change begun since")));
        held = Must(sys::Disk().Open(journal, {}));
        return false;
    };
    EXPECT_THROW(Restore(backup), ProgramEnded);
    EXPECT_TRUE(VOFile(Ret_File_SystemFailed())) << "the next start puts the books back";
    held.reset();
    Restart();
    EXPECT_FALSE(VOFile(journal));
    EXPECT_EQ(Stored(kTransa, "ID"), Ids({1, 2}));
}

// Where another program holds the failure marker once the books are in place, old or new, the restore asks,
// and No goes on: the next start removes the marker and puts nothing back.
TEST_F(RestoreTest, AFailureMarkerHeldOnceTheBooksAreInPlaceIsLeftForTheNextStart) {
    const struct {
        const char* name;
        bool unpacks;
        RestoreOutcome outcome;
        Ids sales;
    } cases[] = {
        {"failed", false, RestoreOutcome::Failed, {1, 2}},
        {"restored", true, RestoreOutcome::Restored, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        workers.unpack = [&](const QString& archive, const QStringList& members, const QString& folder) {
            return (c.unpacks || archive == Ret_File_BackupTemp()) && Unpack(archive, members, folder);
        };
        {
            const HookedDisk disk(HeldByAnotherProgram(HookedDisk::Call::Remove, "FailedQZ.sys"));
            user.Answer(Reply::No);
            EXPECT_EQ(Restore(backup), c.outcome);
        }
        EXPECT_THAT(user.TakeTexts(), testing::Contains(testing::AllOf(
                                          Begins("Restore cannot delete this file: "),
                                          Holds(sys::Shown(Ret_File_SystemFailed())),
                                          Holds("Try again? If not, the next start removes this file."))));
        EXPECT_TRUE(VOFile(Ret_File_SystemFailed()));
        Restart();
        EXPECT_FALSE(VOFile(Ret_File_SystemFailed()));
        EXPECT_EQ(Stored(kTransa, "ID"), c.sales);
    }
}

// A copy that opens the books while the safety backup is written, as one that began before the claim may,
// stops the restore before its erase: nothing is erased, and the box says to wait for it.
TEST_F(RestoreTest, ACopyThatOpensTheBooksDuringTheSafetyBackupStopsItBeforeTheErase) {
    const QString path = Ret_Dir_DB() + "/M_KURSMA.QZ2";
    std::unique_ptr<sys::File> held;
    workers.pack = [&](const QString& archive, const QStringList& files, const QString& folder) {
        held = Must(sys::Disk().Open(path, {}));
        return Pack(archive, files, folder);
    };
    EXPECT_EQ(Restore(backup), RestoreOutcome::Failed);
    held.reset();
    EXPECT_THAT(user.TakeTexts(),
                testing::ElementsAre(
                    kSafetyNote, testing::AllOf(Begins("The restore was stopped, your data have "
                                                       "not been changed. This file cannot be "
                                                       "deleted:"),
                                                Holds(sys::Shown(path)), Holds("wait until it is done"))));
    EXPECT_FALSE(VOFile(Ret_File_SystemFailed()));
    EXPECT_EQ(Stored(kTransa, "ID"), Ids({1, 2}));
}

// A fault's error report comes with the claim let go, so that the other computers work on: before the erase
// with the marker gone, after it with the marker of a stopped restore, which this copy's next start puts
// right.
TEST_F(RestoreTest, TheErrorReportComesWithTheClaimLetGo) {
    std::optional<RestoreMark> at_report;
    user.onBox = [&](const Box& box) {
        if (box.text.contains("A fault of the disk"))
            at_report = Must(ReadRestoreMark(Ret_Dir_DB()));
    };
    const auto fault = []() -> bool {
        RaiseError(Failure{Failure::Io, "A fault of the disk", Ret_Dir_DB()}, "Read");
    };
    const struct {
        ArchiveStep pack, unpack;
        RestoreMark::State state;
    } cases[] = {
        {[&](const QString&, const QStringList&, const QString&) { return fault(); }, Unpack,
         RestoreMark::None},
        {Pack,
         [&](const QString& archive, const QStringList& members, const QString& folder) {
             if (archive == Ret_File_BackupTemp())
                 return Unpack(archive, members, folder);
             return fault();
         },
         RestoreMark::Stopped},
    };
    for (const auto& [pack, unpack, state] : cases) {
        SCOPED_TRACE(int(state));
        at_report.reset();
        workers.pack = pack;
        workers.unpack = unpack;
        EXPECT_THROW(Restore(backup), ProgramEnded);
        ASSERT_TRUE(at_report);
        EXPECT_EQ(at_report->state, state);
        EXPECT_EQ(at_report->erasing, state == RestoreMark::Stopped);
        Restart();
        EXPECT_EQ(Stored(kTransa, "ID"), Ids({1, 2}));
        EXPECT_FALSE(VOFile(RestoreMarkPath(Ret_Dir_DB())));
    }
}

TEST_F(RestoreTest, ABackupThatTheDiskCannotHoldIsRefusedBeforeAnythingIsTouched) {
    // The lines table is as long as its header says, and deflates to little.
    const QString archive = Forged("M_TRANEX.QZ2", "table[:4] + (60_000).to_bytes(4, 'little') + "
                                                   "table[8:int.from_bytes(table[8:10], 'little')] + "
                                                   "bytes(60_000 * int.from_bytes(table[10:12], 'little'))");
    const qint64 lines_size = Must(sys::DescribeArchive(archive)).back().size; // the forged member comes last
    ASSERT_GT(lines_size, 5'000'000);
    const Files data = FilesIn("QZ2DB"), backups = FilesIn("QZ2Back");
    disk.FullAfter(lines_size / 2);
    for (const auto& [language, text] :
         {std::pair{kEnglish,
                    "There is not enough free disk space for this restore in\r\n" + sys::Shown(Ret_Dir_DB())},
          std::pair{kIndonesian, QString("Sisa space harddisk tidak cukup")}}) {
        LanguageSet(language);
        const int writes = disk.Writes();
        EXPECT_EQ(Restore(archive), RestoreOutcome::Refused);
        EXPECT_THAT(user.TakeTexts(), testing::ElementsAre(Begins(text)));
        EXPECT_EQ(disk.Writes(), writes);
    }
    EXPECT_EQ(FilesIn("QZ2DB"), data);
    EXPECT_EQ(FilesIn("QZ2Back"), backups);
    EXPECT_TRUE(kTransa.IsOpen() && kSecuri->IsLocked(1));
}

TEST_F(RestoreTest, TheRoomNeededHoldsTheSafetyBackupAndItsCopy) {
    // The backup is smaller than the books it replaces, so that the data folder's disk needs room only for
    // the copy of the users; each of the two archives is taken at the size of the tables, and the copy of the
    // books that the safety backup is packed from is as large.
    qint64 tables = 0;
    for (const QString& name : ListDBFilesGet())
        tables += sandbox.Read("QZ2DB/" + name).size();
    disk.FullAfter(sandbox.Read("QZ2DB/M_SECURI.QZ2").size() + tables * 5 / 2);
    EXPECT_EQ(Restore(backup), RestoreOutcome::Refused);
    EXPECT_THAT(user.TakeTexts(), testing::ElementsAre(Begins("There is not enough free disk space")));
}

TEST_F(RestoreTest, ABackupOfANewerVersionIsTakenBack) {
    const auto store_version = [](int version) {
        const auto settings = Must(table::WorkArea::Open(Ret_Dir_DB() + "/M_KONTRO.QZ2", {}));
        Must(settings->LockRecord());
        Must(settings->Put(u"VERSI", version));
        Must(settings->Commit());
    };
    CloseAllDB();
    store_version(kDataVersion + 1);
    ASSERT_TRUE(Pack(backup, ListDBFilesGet(), Ret_Dir_DB()));
    store_version(kDataVersion);
    Reopen();
    AddSale(3);

    ASSERT_EQ(Restore(backup), RestoreOutcome::Failed);
    EXPECT_THAT(user.TakeTexts(),
                testing::ElementsAre(testing::_, Holds("newer version"), Holds("unchanged")));
    EXPECT_EQ(Stored(kTransa, "ID"), Ids({1, 2, 3}));
}

TEST_F(RestoreTest, AChosenRecoveryArchiveThatCannotBeCopiedStays) {
    Must(sys::CopyFile(backup, Ret_File_BackupTemp()));
    Must(sys::MakeFolders(sandbox.Path("QZ2Back/RESTORE.zip/in the way")));
    EXPECT_EQ(Restore(Ret_File_BackupTemp()), RestoreOutcome::Failed);
    EXPECT_TRUE(VOFile(Ret_File_BackupTemp()));
}

TEST_F(RestoreTest, IsRefusedWhileAnotherCopyRuns) {
    NeedShared();
    const auto other = Must(sys::Disk().Open(sandbox.Path("CopyPlm.rgt"), {}));
    EXPECT_EQ(Restore(backup), RestoreOutcome::Refused);
    EXPECT_THAT(user.LastText(), Holds("Exclusive Mode"));
    EXPECT_EQ(kSecuri.Int("ID"), 1);
}

// While another computer's restore runs, and after one that stopped in its erase, a restore here is refused
// before it touches anything; after one that stopped before it, it goes ahead.
TEST_F(RestoreTest, IsRefusedBesideAnotherComputersRestore) {
    user.onBox = {}; // the marker is the other's
    SecondProcess other([&](Channel& test) {
        auto claim = Must(RestoreClaim::Take(Ret_Dir_DB()));
        test.Send();
        test.Receive();
        if (test.Receive() == "erasing")
            Must(claim->MarkErasing());
        std::ignore = claim.release(); // it stops with the process: its marker stays
    });
    other.Receive();
    const QStringList backups = sandbox.Names("QZ2Back");
    user.Answer(Reply::No);
    EXPECT_EQ(Restore(backup), RestoreOutcome::Refused);
    EXPECT_THAT(user.TakeTexts(),
                testing::ElementsAre(
                    kSafetyNote,
                    testing::AllOf(Begins("The restore was stopped, your data have not been changed."),
                                   Holds("Another computer is restoring the books"), Holds("Try again ?"))));
    other.Send();
    other.Send("erasing");
    ASSERT_TRUE(other.Join());
    user.Answer(Reply::No);
    EXPECT_EQ(Restore(backup), RestoreOutcome::Refused);
    EXPECT_THAT(user.TakeTexts(), testing::ElementsAre(kSafetyNote, Holds("stopped half way")));
    EXPECT_EQ(sandbox.Names("QZ2Back"), backups);
    EXPECT_EQ(Stored(kTransa, "ID"), Ids({1, 2}));

    // What a stop before the erase leaves.
    Must(sys::ReplaceFile(RestoreMarkPath(Ret_Dir_DB()), "computer=elsewhere\nerasing=no\n"));
    EXPECT_EQ(Restore(backup), RestoreOutcome::Restored);
    EXPECT_FALSE(VOFile(RestoreMarkPath(Ret_Dir_DB())));
}

// Anything but a marker a restore made under the marker's name (a folder, a link, a pipe, a large file) is no
// restore: no start or sale elsewhere is kept out by it, and a restore beside a folder there names it.
TEST_F(RestoreTest, WhatIsPlantedUnderTheMarkersNameKeepsNobodyOut) {
    const QString path = RestoreMarkPath(Ret_Dir_DB());
    user.onBox = {}; // what stands there is no claim
    const struct {
        const char* form;
        std::function<void()> plant;
    } forms[] = {
        {"folder", [&] { Must(sys::MakeFolders(path + "/inside")); }},
        {"large file", [&] { Must(sys::ReplaceFile(path, QByteArray(1 << 20, 'x'))); }},
#ifndef Q_OS_WIN
        {"link to a table", [&] { ASSERT_TRUE(QFile::link("M_TRANSA.QZ2", path)); }},
        {"pipe", [&] { OutputOf("mkfifo", {path}); }},
#endif
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.form);
        form.plant();
        EXPECT_OK(CheckNoRestore(Ret_Dir_DB()));
        EXPECT_TRUE(AwaitStoppedOrRunningRestore(nullptr));
        EXPECT_THAT(user.TakeTexts(), testing::IsEmpty());
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink()) {
            EXPECT_EQ(Restore(backup), RestoreOutcome::Refused);
            EXPECT_THAT(user.TakeTexts().join(u'|').toStdString(), testing::HasSubstr("RESTORE.RUN"));
            QDir(path).removeRecursively();
        } else {
            QFile::remove(path);
        }
    }
}

// Another program's hold asks whether to try again, whether it is there when the restore begins or begins as
// the safety backup reads the books: Yes goes on once it is let go, and No changes nothing.
TEST_F(RestoreTest, AFileThatAnotherProgramHoldsAsksWhetherToTryAgain) {
    std::optional<OtherProgramsHold> scanner;
    std::function<void()> as_tables_close;
    workers.pack = [&](const QString& archive, const QStringList& files, const QString& folder) {
        as_tables_close();
        return BackupBooks(nullptr, archive, files, folder);
    };
    const struct {
        QString held;
        bool fromTheStart;
        QString ifNot;
    } cases[] = {
        {"CHANGE_2.JNL", true, "the restore is stopped; your data are unchanged."},
        {TableFileName(kTransa), false,
         "no new backup is written; the ones before stay, and nothing is lost."},
    };
    for (const auto& held : cases) {
        for (const Reply reply : {Reply::No, Reply::Yes}) {
            SCOPED_TRACE(held.held.toStdString() + (reply == Reply::Yes ? " Yes" : " No"));
            const QString path = sys::JoinPath(Ret_Dir_DB(), held.held);
            if (held.fromTheStart)
                sandbox.Write("QZ2DB/" + held.held, "before-image");
            if (held.fromTheStart)
                scanner.emplace(path);
            as_tables_close = [&] {
                if (!held.fromTheStart)
                    scanner.emplace(path);
            };
            user.onBox = [&](const Box& box) {
                if (box.kind == Box::Question)
                    scanner.reset();
            };
            user.Answer(reply);
            const bool yes = reply == Reply::Yes;
            const QStringList backups = sandbox.Names("QZ2Back");
            const Ids sales = Stored(kTransa, "ID");
            EXPECT_EQ(Restore(backup), yes ? RestoreOutcome::Restored : RestoreOutcome::Failed);
            const QStringList asked = user.TakeTexts().filter("Try again?");
            ASSERT_EQ(asked.size(), 1) << asked.join(u'|').toStdString();
            EXPECT_THAT(asked[0].split("\r\n"),
                        testing::AllOf(testing::Contains(Holds(sys::Shown(path))),
                                       testing::Contains("Try again? If not, " + held.ifNot)));
            EXPECT_EQ(sandbox.Names("QZ2Back").size(), backups.size() + yes) << "the safety backup";
            Restart();
            EXPECT_EQ(Stored(kTransa, "ID"), yes ? Ids({1}) : sales);
            EXPECT_EQ(Journals().contains("CHANGE_2.JNL"), held.fromTheStart && !yes);
        }
    }
}

TEST_F(RestoreTest, WhereverItStopsTheOldBooksOrTheNewAreThere) {
    // Each with the journal of its own books only.
    const QString archive = Forged("CHANGE_1.JNL", "b'of the backup'");
    sandbox.Write("QZ2DB/CHANGE_2.JNL", "the old books' own");
    const Files old_journals = Journals(), new_journals = {{"CHANGE_1.JNL", "of the backup"}};
    CloseAllDB();
    const Files data = FilesIn("QZ2DB"), backups = FilesIn("QZ2Back");
    std::optional<RestoreOutcome> outcome;
    AtEveryFault(
        *this,
        [&] {
            PutBack("QZ2DB", data);
            PutBack("QZ2Back", backups);
            Reopen();
            outcome.reset();
        },
        [&] { outcome = Restore(archive); },
        [&] {
            EXPECT_FALSE(outcome && VOFile(Ret_File_SystemFailed())) << "later work would be taken back";
            Restart();
            const Ids sales = Stored(kTransa, "ID");
            const bool restored = outcome ? outcome == RestoreOutcome::Restored : sales.size() == 1;
            EXPECT_EQ(sales, restored ? Ids({1}) : Ids({1, 2}));
            EXPECT_EQ(Journals(), restored ? new_journals : old_journals);
            EXPECT_EQ(VOOrderKeyCount(kTranEx, "TRANSA_ID"), 2 * sales.size());
            EXPECT_EQ(Stored(kSecuri, "ID"), Ids({1, 2}));
            EXPECT_EQ(TableIDGet(nullptr, Counter::User), 2);
            CloseAllDB();
        });
    EXPECT_EQ(outcome, RestoreOutcome::Restored);
}

TEST_F(RestoreTest, ABackupIsDescribedByItsName) {
    const std::pair<QString, BackupDescription> cases[] = {
        {"T_2024", {"Backup Year 2024", true}},
        {"B_202402", {"Backup February 2024", true}},
        {"Y_2023", {"Backup Closing Year on 2023", true}},
        {"C_20250101", {"Backup Clear Data on 01 January 2025", true}},
        {"H0250422", {"Backup Closing on 22 April 2025", true}},
        {"CUSTOM", {"Backup Clear Data on ###", true}},
        {"20250422", {"22 April 2025"}},
        {"h_20250422", {"###"}},
    };
    for (const auto& [name, description] : cases)
        EXPECT_EQ(DescribeBackup(name), description) << qPrintable(DescribeBackup(name).text);
}

class BackupWindowTest : public RestoreTest {
protected:
    void Choose(BackupCommand command) {
        driver.ChooseFromMenu("BBrowser1", MenuBackupRestoreEng::kFirstID + command);
    }

    WindowDriver driver;
    WinBackupRestore window{nullptr};
};

TEST_F(BackupWindowTest, BacksUpCopiesDeletesAndRestores) {
    sandbox.Write("QZ2DB/CHANGE_2.JNL", "before-image");
    driver.Open(window);
    driver.Click("ButtonBackup");
    EXPECT_TRUE(Must(sys::ListArchive(sandbox.Path("QZ2Back/20240315.zip"))).contains("CHANGE_2.JNL"));
    EXPECT_EQ(driver.LayoutFaults(window), QStringList());
    ASSERT_EQ(window.oDCBBrowser1.LastRecNo(), 2);
    EXPECT_EQ(window.oDCBBrowser1.CellText(1, "KETERANGAN"), "15 March 2024");
    EXPECT_EQ(window.oDCBBrowser1.CellText(2, "NAMAFILE"), "A Backup With A Long");

    user.Choose(sandbox.Path("stick"));
    Choose(kBrowserCopyFile);
    user.Answer(Reply::Yes, 2);
    Choose(kBrowserHapusFile);
    EXPECT_EQ(sandbox.Names("stick"), QStringList({"20240315.zip"}));
    EXPECT_EQ(sandbox.Names("QZ2Back"), QStringList({sys::FileNameOf(backup)}));

    // The question says what a restore takes back from every computer.
    user.TakeTexts();
    EXPECT_THAT(LastWords(user, [&] { window.BrowserRestore(); }), Begins("Your data have being restored"));
    EXPECT_THAT(user.TakeTexts().value(0).toStdString(),
                testing::HasSubstr("The sales that any computer stored since this backup are lost, and their "
                                   "numbers are given again"));
    Restart();
    EXPECT_EQ(Stored(kTransa, "ID"), Ids({1}));
}

TEST_F(BackupWindowTest, ListsEachBackupAsTheDiskSpellsItAndWhenItWasWritten) {
    const struct {
        int row; ///< in the order of the names, beside the fixture's own backup
        QString name;
        QDateTime written;
        QString description;
    } backups[] = {
        {1, "20261229.Zip", {{2026, 12, 29}, {8, 5, 9}}, "29 December 2026"},
        {3, "O_20261229.zip", {{2026, 12, 29}, {17, 45, 30}}, "Backup of Restore Data on 29 December 2026"},
        {4,
         "O_20261229_2.zip",
         {{2026, 12, 29}, {18, 2, 0}},
         "Backup of Restore Data on 29 December 2026 (2)"},
    };
    for (const auto& backup : backups) {
        sandbox.Write("QZ2Back/" + backup.name, "zip");
        ASSERT_TRUE(sandbox.SetModified("QZ2Back/" + backup.name, backup.written));
    }
    driver.Open(window);
    const BFileBackup& list = window.oDCBBrowser1;
    ASSERT_EQ(list.LastRecNo(), 4);
    EXPECT_EQ(list.CellText(2, "NAMAFILE"), "A Backup With A Long");
    for (const auto& backup : backups) {
        EXPECT_EQ(list.CellText(backup.row, "NAMAFILE"), backup.name);
        EXPECT_EQ(list.CellText(backup.row, "TANGGAL"), backup.written.toString("dd/MM/yyyy HH:mm:ss"));
        EXPECT_EQ(list.CellText(backup.row, "KETERANGAN"), backup.description);
    }
}

TEST_F(BackupWindowTest, OffersNothingWithoutTheRights) {
    ActiveRightsSet(kNoRights);
    driver.Open(window);
    Choose(kBrowserRestore);
    EXPECT_FALSE(window.oCCButtonBackup.IsEnable());
    EXPECT_EQ(user.TakeTexts(), QStringList());
}

} // namespace
