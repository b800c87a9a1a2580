#include <gmock/gmock.h>
#include <QDirIterator>
#include <QTemporaryDir>

#include "counter/start_up.h"
#include "counter/transaction_store.h"
#include "data/books_hold.h"
#include "data/restore_claim.h"
#include "data/shared_tables.h"
#include "foundation/directories.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "maintenance/backup_files.h"
#include "maintenance/books_snapshot.h"
#include "platform/system/archive.h"
#include "platform/system/files.h"
#include "platform/system/own_entries.h"
#include "tests/counter/support/planted_entries.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/watched_disk.h"
#include "tests/maintenance/support/books.h"
#include "tests/maintenance/support/restore_workers.h"
#include "tests/platform/runtime/support/results.h"
#include "ui/framework/win_process.h"

namespace {

using testing::HasSubstr;

/// The restore's note before it takes the books, which comes whether it goes on or not.
const auto kSafetyNote = Begins("Before this process");

/// Where the program meets its lock files. Each says whether it did its work.
struct Moment {
    const char* name;
    std::function<bool()> run;
};

/// A new sale, then a change of it.
bool SellAndChange() {
    BASPelanggan customer;
    customer.Reset();
    customer.FieldPut("NAMA", "Sari");
    if (!StoreSale(nullptr, {0, customer, "new", {{"USD", 5, 1, "IDR", 5}}}))
        return false;
    const int record = RecordCount(kTransa);
    VOGoto(kTransa, record);
    std::vector<ExchangeLine> lines = ReopenSale(nullptr);
    for (ExchangeLine& line : lines)
        line.hapus = true;
    lines.push_back({"USD", 7, 1, "IDR", 7});
    return StoreSale(nullptr, {record, customer, "changed", lines});
}

/// The office of one morning: a backup of the sale 1, and a folder elsewhere that no name may lead into.
class PlantedLockFiles : public BooksTest {
protected:
    PlantedLockFiles() {
        AddSale(1);
        Must(sys::MakeFolders(Ret_Dir_Back()));
        ListDBFilesSet(VODirList(sys::JoinPath(Ret_Dir_DB(), kBackedUpFiles)));
        EXPECT_TRUE(Pack(backup_, ListDBFilesGet(), Ret_Dir_DB()));
        Must(sys::ReplaceFile(sys::JoinPath(elsewhere_.path(), "a.txt"), "not the program's"));
    }

    const std::vector<Moment> moments_ = {
        {"the start",
         [] {
             CloseAllDB();
             WinProcess process(nullptr);
             const bool started = SystemInitialize(process);
             CloseAllDB();
             Office::Reopen();
             return started;
         }},
        {"a menu command on the whole books",
         [] { return KeepRestoreOut(nullptr, Ret_Dir_DB(), "this is not done.") != nullptr; }},
        {"a backup",
         [] {
             const QString archive = sys::JoinPath(Ret_Dir_Back(), "day.zip");
             const bool made = BackupBooks(nullptr, archive, ListDBFilesGet(), Ret_Dir_DB());
             QFile::remove(archive);
             return made;
         }},
        // Another computer's backup copies meanwhile, as far as it can begin; in one process, whose locks of
        // two opens keep each other out as two computers' do.
        {"a sale and a change during a backup's copy",
         [] {
             const auto copy = BooksCopy::Begin(Ret_Dir_DB());
             return SellAndChange();
         }},
        {"a restore",
         [this] {
             const RestoreOutcome outcome = RestoreData(nullptr, backup_, kQuietWorkers).outcome;
             if (outcome != RestoreOutcome::Refused)
                 RestartAfterRestore();
             return outcome == RestoreOutcome::Restored;
         }},
    };

    /// Plants each form under the name in the data folder before each moment: nothing outside is reached or
    /// changed, the planted file is not read, and what the moment does is as `expected` says for it.
    /// `asks` says where a question comes, which is answered No.
    void ExpectAtEachMoment(
        const QString& name, const std::function<bool(const Form&, const Moment&)>& asks,
        const std::function<void(const Form&, const Moment&, bool done, const QStringList& told)>& expected) {
        const QString path = sys::JoinPath(Ret_Dir_DB(), name);
        const QByteArray earlier = Must(sys::ReadFile(backup_));
        for (const Form& form : kForms) {
            for (const Moment& moment : moments_) {
                SCOPED_TRACE(QString("%1 as %2 at %3").arg(form.name, name, moment.name).toStdString());
                if (!form.plant(path, elsewhere_.path()))
                    continue; // under Wine: see Link
                const auto outside = ContentOf(elsewhere_.path());
                qint64 read = 0;
                const WatchedDisk disk([&](const WatchedDisk::Event& event) {
                    if (event.call == WatchedDisk::Call::Read &&
                        sys::FileNameOf(event.path).compare(name, Qt::CaseInsensitive) == 0)
                        read += event.length;
                });
                if (asks(form, moment))
                    user.Answer(Reply::No);
                const bool done = moment.run();
                expected(form, moment, done, user.TakeTexts());
                EXPECT_EQ(ContentOf(elsewhere_.path()), outside);
                EXPECT_EQ(Must(sys::ReadFile(backup_)), earlier);
                EXPECT_LT(read, 1 << 20);
                ExpectNotCopied(path);
                EXPECT_THAT(Stored(kTransa, "ID"), testing::Contains(1)) << "the books are there";
                RemovePlanted(path);
            }
        }
    }

    /// Nothing planted at `path` was copied: no other file in the sandbox is as large as a sparse one, and no
    /// archive holds a member of its name.
    void ExpectNotCopied(const QString& path) const {
        for (QDirIterator entry(sandbox.Path(), QDir::Files | QDir::Hidden | QDir::System,
                                QDirIterator::Subdirectories);
             entry.hasNext();) {
            const QFileInfo file(entry.next());
            if (!file.isSymLink() && QDir::cleanPath(file.filePath()) != QDir::cleanPath(path)) {
                EXPECT_LT(file.size(), qint64{1} << 30) << file.filePath().toStdString();
            }
            if (file.suffix().compare("zip", Qt::CaseInsensitive) == 0) {
                for (const QString& member : sys::ListArchive(file.filePath()).ValueOr({})) {
                    EXPECT_NE(sys::FileNameOf(member).compare(sys::FileNameOf(path), Qt::CaseInsensitive), 0)
                        << file.filePath().toStdString();
                }
            }
        }
    }

    static bool IsFolder(const Form& form) { return form.name == std::string("a folder with a file"); }
    static bool Is(const Moment& moment, const char* name) { return moment.name == std::string(name); }
    /// What a moment that goes on as usual tells: a restore, its note.
    static testing::Matcher<QStringList> NothingToldBut(bool restore) {
        return restore ? testing::Matcher<QStringList>(testing::ElementsAre(kSafetyNote))
                       : testing::Matcher<QStringList>(testing::IsEmpty());
    }

    QTemporaryDir elsewhere_;
    const QString backup_ = sandbox.Path("QZ2Back/B1.zip");
};

// Under the file that keeps a restore out while a start or a step on the whole books works: a link or a FIFO
// goes at the first open, whatever it leads to, and everything works; a sparse file serves as the lock file,
// unread; a folder stays, and every step that needs the file names it and says what to do, the start and the
// menu asking whether to try again and the restore refused. A backup and a sale never need it.
TEST_F(PlantedLockFiles, UnderTheRestoresLockFileNothingIsReachedAndAFolderIsNamed) {
    const QString path = sys::JoinPath(Ret_Dir_DB(), "RESTORE.LCK");
    const auto asks = [](const Form& form, const Moment& moment) {
        return IsFolder(form) && (Is(moment, "the start") || Is(moment, "a menu command on the whole books"));
    };
    const auto expected = [&](const Form& form, const Moment& moment, bool done, const QStringList& told) {
        const bool restore = Is(moment, "a restore");
        if (!IsFolder(form)) {
            EXPECT_TRUE(done) << told.join(u'|').toStdString();
            EXPECT_THAT(told, NothingToldBut(restore));
            if (!Is(moment, "a backup") && !Is(moment, "a sale and a change during a backup's copy")) {
                EXPECT_EQ(sys::KindOf(path), sys::EntryKind::File);
            }
        } else if (asks(form, moment) || restore) {
            EXPECT_FALSE(done);
            EXPECT_THAT(
                told, testing::Contains(testing::AllOf(Holds(sys::Shown(path)), Holds("Move or remove it"))));
            EXPECT_TRUE(sys::IsFile(path + "/user.txt"));
        } else {
            EXPECT_TRUE(done) << told.join(u'|').toStdString();
            EXPECT_THAT(told, testing::IsEmpty());
        }
    };
    ExpectAtEachMoment("RESTORE.LCK", asks, expected);
}

// Under the list of rewrites that a backup reads: a backup's copy takes a link or a FIFO away, whatever it
// leads to, and empties a sparse file, and both backups and the sales beside them work; a folder stays,
// and the backup names it and says what to do, while the sales beside it store with no box, since no copy
// began. The start and the restore never need it.
TEST_F(PlantedLockFiles, UnderTheListOfRewritesNothingIsReachedAndAFolderIsNamed) {
    const QString path = sys::JoinPath(Ret_Dir_DB(), kRewritesFile);
    const auto expected = [&](const Form& form, const Moment& moment, bool done, const QStringList& told) {
        if (IsFolder(form) && Is(moment, "a backup")) {
            EXPECT_FALSE(done);
            EXPECT_THAT(
                told, testing::ElementsAre(testing::AllOf(Holds(sys::Shown(path)), Holds("Move or remove it"),
                                                          testing::Not(Holds("another computer")))));
            EXPECT_TRUE(sys::IsFile(path + "/user.txt"));
        } else {
            EXPECT_TRUE(done) << told.join(u'|').toStdString();
            EXPECT_THAT(told, NothingToldBut(Is(moment, "a restore")));
        }
    };
    ExpectAtEachMoment(
        kRewritesFile, [](const Form&, const Moment&) { return false; }, expected);
}

// Under the marker of a running restore, which a restore makes new and small: nothing planted there, a sparse
// file of a terabyte either, is taken for a restore or read, and everything works; a restore goes over what
// stands there and makes its own, but for a folder, which it names as it refuses.
TEST_F(PlantedLockFiles, UnderTheRestoresMarkerNothingIsReachedAndAFolderIsNamed) {
    const QString path = RestoreMarkPath(Ret_Dir_DB());
    const auto expected = [&](const Form& form, const Moment& moment, bool done, const QStringList& told) {
        const bool restore = Is(moment, "a restore");
        if (IsFolder(form) && restore) {
            EXPECT_FALSE(done);
            EXPECT_THAT(told, testing::ElementsAre(kSafetyNote, testing::AllOf(Holds("restore was stopped"),
                                                                               Holds(sys::Shown(path)))));
            EXPECT_TRUE(sys::IsFile(path + "/user.txt"));
        } else {
            EXPECT_TRUE(done) << told.join(u'|').toStdString();
            EXPECT_THAT(told, NothingToldBut(restore));
        }
    };
    ExpectAtEachMoment(
        sys::FileNameOf(path), [](const Form&, const Moment&) { return false; }, expected);
}

// Planted under the list's name once a backup has begun its copy, before it opens the list: a write over a
// record meanwhile notes nothing through a link, the backup reads nothing through one and no more of a
// sparse file than a list can hold, and it stops with a box that names the list, and for a folder says what
// to do. The copy ends before that box: a write over a record while it is up is made. The next backup works.
TEST_F(PlantedLockFiles, UnderTheListOfRewritesDuringACopyNothingIsReachedOrReadWhole) {
    const QString path = sys::JoinPath(Ret_Dir_DB(), kRewritesFile),
                  archive = sys::JoinPath(Ret_Dir_Back(), "day.zip");
    VOGoto(kTransa, 1);
    ASSERT_TRUE(CheckRLock(kTransa, nullptr));
    for (const Form& form : kForms) {
        SCOPED_TRACE(form.name);
        const auto outside = ContentOf(elsewhere_.path());
        bool tried = false, planted = false;
        Status written, written_at_box = Failure{Failure::Io, "no box came"};
        qint64 read = 0;
        const WatchedDisk disk([&](const WatchedDisk::Event& event) {
            if (event.call != WatchedDisk::Call::Read)
                return;
            if (sys::FileNameOf(event.path).compare(kRewritesFile, Qt::CaseInsensitive) == 0)
                read += event.length;
            if (tried || sys::FolderOf(event.path) != Ret_Dir_DB() ||
                !sys::FileNameOf(event.path).startsWith("M_"))
                return;
            tried = true;
            planted = form.plant(path, elsewhere_.path());
            VOFieldPut(kTransa, "CATATAN", form.name);
            written = kTransa->Commit();
        });
        user.onBox = [&](const Box&) {
            VOFieldPut(kTransa, "CATATAN", QString("%1, at the box").arg(form.name));
            written_at_box = kTransa->Commit();
        };
        const bool backed_up = BackupBooks(nullptr, archive, ListDBFilesGet(), Ret_Dir_DB());
        user.onBox = {};
        if (!planted) {
            user.TakeTexts();
            continue; // under Wine: see Link
        }
        EXPECT_FALSE(backed_up);
        const bool sparse = form.name == std::string("a sparse file of a terabyte");
        EXPECT_EQ(bool(written), sparse);
        EXPECT_THAT(user.TakeTexts(),
                    testing::ElementsAre(testing::AllOf(Holds(sys::Shown(path)),
                                                        Holds(sparse ? "more than the notes of any backup"
                                                              : IsFolder(form) ? "Move or remove it"
                                                                               : "Cannot open"))));
        EXPECT_OK(written_at_box);
        EXPECT_LT(read, 1 << 20);
        EXPECT_EQ(ContentOf(elsewhere_.path()), outside);
        RemovePlanted(path);
        EXPECT_OK(kTransa->Commit());
        EXPECT_TRUE(BackupBooks(nullptr, archive, ListDBFilesGet(), Ret_Dir_DB()));
    }
    TableUnlockAll();
}

} // namespace
