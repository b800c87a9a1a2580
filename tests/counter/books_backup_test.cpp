#include "maintenance/books_snapshot.h"

#include <gmock/gmock.h>
#include <QThread>
#include <atomic>
#include <map>
#include <set>
#include <thread>

#include "counter/transaction_store.h"
#include "data/books_hold.h"
#include "data/db_kontro.h"
#include "data/init_database.h"
#include "data/position.h"
#include "data/progress_view.h"
#include "data/records.h"
#include "data/restore_claim.h"
#include "data/sale_journal.h"
#include "data/shared_tables.h"
#include "data/table_id.h"
#include "data/table_structure.h"
#include "foundation/directories.h"
#include "foundation/error_handler.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "maintenance/backup_files.h"
#include "maintenance/indexes.h"
#include "maintenance/old_data.h"
#include "maintenance/pack.h"
#include "maintenance/table_repair.h"
#include "platform/system/archive.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/table/aliases.h"
#include "platform/table/bytes.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/hooked_disk.h"
#include "tests/data/support/office.h"
#include "tests/data/support/watched_disk.h"
#include "tests/foundation/support/boxes_while_held.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/other_program.h"
#include "tests/platform/system/support/second_process.h"

namespace {

/// Real ticks and pauses, for holds that two processes wait on; the calendar is the office's unless moved.
class RealWaits final : public sys::Clock {
public:
    QDateTime Now() const override { return QDateTime(day, QTime(10, 30)); }

    QDate day{2024, 3, 15};

private:
    Seam<sys::Clock> seam_{*this};
};

/// Ticks that pass only in pauses, each of which first runs `look`: at what the code that waits holds.
class LookingClock final : public sys::Clock {
public:
    explicit LookingClock(std::function<void()> look) : look_(std::move(look)) {}
    QDateTime Now() const override { return QDateTime(QDate(2024, 3, 15), QTime(10, 30)); }
    std::chrono::milliseconds Ticks() const override { return ticks_; }
    void Sleep(std::chrono::milliseconds duration) override {
        look_();
        ticks_ += duration;
    }

private:
    std::function<void()> look_;
    std::chrono::milliseconds ticks_{0};
    Seam<sys::Clock> seam_{*this};
};

/// A second process that works on the books as another computer does: with real waits, as the first user,
/// on the books opened anew.
class OtherComputer : public SecondProcess {
public:
    explicit OtherComputer(std::function<void(Channel& test)> work)
        : SecondProcess([work = std::move(work)](Channel& test) {
              const RealWaits own_waits;
              UserActiveSet(0);
              Office::Reopen();
              work(test);
          }) {}
};

/// A sale's version `amount` has `count` lines of that amount, and says both in its note.
bool StoreVersion(int record, int amount, int count, std::vector<ExchangeLine> lines = {}) {
    for (ExchangeLine& line : lines)
        line.hapus = true;
    for (int i = 0; i < count; ++i) {
        if (i < std::ssize(lines)) {
            lines[i] = {"USD", amount, 1, "IDR", amount, "", lines[i].record};
        } else {
            lines.push_back({"USD", amount, 1, "IDR", amount});
        }
    }
    BASPelanggan customer;
    customer.Reset();
    customer.FieldPut("NAMA", "Sari");
    return StoreSale(nullptr, {record, customer, QString("%1/%2").arg(amount).arg(count), lines});
}

/// A change of the sale at `record` stopped after its header's first write, as a kill leaves it.
qint64 StopAChange(int record) {
    VOGoto(kTransa, record);
    const ChangeJournal stopped{
        kTransa.Number("ID").ToInt64(), RecordCount(kTranEx), {ImageOf(kTransa, false)}};
    Must(sys::ReplaceFile(JournalPath(stopped.id), EncodeJournal(stopped)));
    EXPECT_TRUE(CheckRLock(kTransa, nullptr));
    VOFieldPut(kTransa, "CATATAN", "9/9");
    VOCommitDB(kTransa);
    return stopped.id;
}

std::unique_ptr<table::WorkArea> OpenIn(const QString& folder, const Area& table) {
    auto opened = table::WorkArea::Open(sys::JoinPath(folder, TableFileName(table)), {.readOnly = true});
    EXPECT_TRUE(opened) << opened.Error().text.toStdString();
    return std::move(*opened);
}

/// What is wrong with the books in the folder: a sale whose lines are not those its note names, a line of no
/// sale, an ID given twice or beyond the counter, a journal. Empty when nothing is. After a kill, the lines
/// of the sale being stored then (of an ID above every header's, or blank) are no sale's, rightly.
QStringList Faults(const QString& folder, bool killed = false) {
    const auto headers = OpenIn(folder, kTransa), sale_lines = OpenIn(folder, kTranEx),
               counters = OpenIn(folder, kTablID);
    const Area transa(*headers), tranex(*sale_lines);
    QStringList faults;
    std::map<qint64, QString> notes;
    for (table::RecNo record = 1; record <= RecordCount(transa); ++record) {
        VOGoto(transa, record, true);
        if (transa->IsDeleted() || transa.Text("DBF_VLD") != kAppendMark)
            continue;
        const qint64 id = transa.Number("ID").ToInt64();
        if (!notes.emplace(id, transa.Text("CATATAN")).second)
            faults << QString("ID %1 twice").arg(id);
    }
    std::map<qint64, QStringList> lines;
    for (table::RecNo record = 1; record <= RecordCount(tranex); ++record) {
        VOGoto(tranex, record, true);
        if (!tranex->IsDeleted())
            lines[tranex.Number("TRANSA_ID").ToInt64()] << tranex.Number("MU_DARI_N").ToString();
    }
    for (const auto& [id, amounts] : lines) {
        const bool stopped = killed && (id == 0 || notes.empty() || id > notes.rbegin()->first);
        if (!notes.contains(id) && !stopped)
            faults << QString("lines of no sale: %1").arg(id);
    }
    for (const auto& [id, note] : notes) {
        const QStringList amounts = lines[id];
        const QString amount = QString::number(note.section(u'/', 0, 0).toInt()) + ".00";
        if (amounts.size() != note.section(u'/', 1).toInt() || amounts.count(amount) != amounts.size())
            faults << QString("sale %1 noted %2 has %3").arg(id).arg(note, amounts.join(u' '));
    }
    if (!notes.empty() &&
        TableIDGetEx(nullptr, Counter::Transaction, Area(*counters)) < notes.rbegin()->first)
        faults << "the counter behind the IDs";
    if (!sys::FindFiles(sys::JoinPath(folder, kChangeJournals)).empty())
        faults << "a journal of a change that was not stopped";
    return faults;
}

/// What is wrong with the cancels in the folder. The seller below cancels each new sale of an even version
/// (3 on; sale 1 it changes) at once: the last alone may still wait for its cancel, and no other is
/// cancelled.
QStringList WrongCancels(const QString& folder) {
    const auto headers = OpenIn(folder, kTransa);
    const Area transa(*headers);
    std::map<qint64, std::pair<int, bool>> sales; // by ID: the version and whether it is cancelled
    for (table::RecNo record = 1; record <= RecordCount(transa); ++record) {
        VOGoto(transa, record, true);
        const qint64 id = transa.Number("ID").ToInt64();
        const int version = transa.Text("CATATAN").section(u'/', 0, 0).toInt();
        if (!transa->IsDeleted() && transa.Text("DBF_VLD") == kAppendMark && id != 1 && version >= 3)
            sales[id] = {version, !transa.Text("ALS_BATAL").trimmed().isEmpty()};
    }
    QStringList faults;
    for (auto sale = sales.begin(); sale != sales.end(); ++sale) {
        const auto [version, cancelled] = sale->second;
        if (cancelled != (version % 2 == 0) && !(std::next(sale) == sales.end() && !cancelled))
            faults << QString("sale %1 of version %2 %3")
                          .arg(sale->first)
                          .arg(version)
                          .arg(cancelled ? "cancelled" : "not cancelled");
    }
    return faults;
}

using BooksBackup = OfficeTest;

// A second process changes one sale again and again, sells, cancels and puts back a stopped change while
// backups run: each backup, unpacked and opened as books, holds every sale whole, and the seller is asked
// nothing but of the put-backs.
TEST_F(BooksBackup, HoldsTheBooksOfOneMomentWhileAnotherProcessSellsAndChanges) {
    const RealWaits waits;
    ASSERT_TRUE(StoreVersion(0, 1, 3));
    // Bulk, so that a backup takes a while.
    for (int sale = 0; sale < 300; ++sale)
        ASSERT_TRUE(StoreVersion(0, 2, 4));
    const QString stop = Ret_Dir("stop");
    constexpr int kBackups = 12;

    OtherComputer seller([&](Channel& test) {
        test.Send();
        for (int version = 3; !sys::IsFile(stop); ++version) {
            VOGoto(kTransa, 1);
            ASSERT_TRUE(StoreVersion(1, version, 1 + version % 5, ReopenSale(nullptr)));
            ASSERT_TRUE(StoreVersion(0, version, 1 + version % 3));
            if (version % 2 == 0) {
                ASSERT_TRUE(CancelSale(nullptr, "wrong")); // the sale just stored
                TableUnlockAll();
                continue;
            }
            QString told;
            {
                // Stopped and put back within one hold: no backup has the stopped change. The put-back's box,
                // within the hold, comes to the hold's owner in its place.
                const BooksHold hold(nullptr);
                try {
                    PutBackStoppedChange(nullptr, StopAChange(1));
                } catch (const UnitGivenUp& given) {
                    told = given.text;
                }
                TableUnlockAll();
            }
            EXPECT_THAT(told.toStdString(), testing::HasSubstr("was not saved"));
        }
        EXPECT_THAT(user.TakeTexts(), testing::IsEmpty());
    });
    seller.Receive();
    const struct Stop {
        const QString& path;
        ~Stop() { Must(sys::ReplaceFile(path, "stop")); }
    } stopping{stop};
    QStringList archives;
    for (int backup = 0; backup < kBackups; ++backup) {
        archives << sys::JoinPath(Ret_Dir_Back(), QString("B%1.zip").arg(backup));
        ASSERT_TRUE(BackupBooks(nullptr, archives.last(),
                                VODirList(sys::JoinPath(Ret_Dir_DB(), kBackedUpFiles)), Ret_Dir_DB()))
            << user.TakeTexts().join(u'\n').toStdString();
    }
    Must(sys::ReplaceFile(stop, "stop"));
    ASSERT_TRUE(seller.Join());
    EXPECT_THAT(user.TakeTexts(), testing::IsEmpty());

    for (const QString& archive : archives) {
        SCOPED_TRACE(archive.toStdString());
        const QString folder = sys::WithExtension(archive, "");
        Must(sys::MakeFolders(folder));
        const auto members = sys::ListArchive(archive);
        ASSERT_TRUE(members);
        Must(sys::ExtractArchive(archive, *members, folder));
        EXPECT_THAT(Faults(folder), testing::IsEmpty());
        EXPECT_THAT(WrongCancels(folder), testing::IsEmpty());
    }
    // Nothing of the backups' own is left.
    EXPECT_THAT(sys::FindFiles(sys::JoinPath(Ret_Dir_Back(), "SNAPSHOT*")), testing::IsEmpty());
}

QStringList Tables() {
    return VODirList(sys::JoinPath(Ret_Dir_DB(), kBackedUpFiles));
}

/// What another computer's backup holds: its freeze, or its copy.
std::shared_ptr<void> Freeze() {
    return Must(BooksFreeze::Take(Ret_Dir_DB()));
}
std::shared_ptr<void> Copy() {
    return Must(BooksCopy::Begin(Ret_Dir_DB()));
}

/// A second process that holds what `take` gives from the return until it is told to go on, or killed.
std::unique_ptr<SecondProcess> HeldElsewhere(const std::function<std::shared_ptr<void>()>& take) {
    auto other = std::make_unique<SecondProcess>([take](Channel& test) {
        const std::shared_ptr<void> held = take();
        test.Send();
        test.Receive();
    });
    other->Receive();
    return other;
}

// Each side waits for the other a bounded time: then the backup fails with a box, and a save asks, where No
// writes nothing.
TEST_F(BooksBackup, ABackupWaitsForAWriterABoundedTime) {
    const RealWaits waits;
    OtherComputer writer([&](Channel& test) {
        const BooksHold hold(nullptr);
        EXPECT_TRUE(hold);
        test.Send();
        test.Receive();
    });
    writer.Receive();
    const auto began = sys::TheClock().Ticks();
    EXPECT_FALSE(BackupBooks(nullptr, sys::JoinPath(Ret_Dir_Back(), "held.zip"), Tables(), Ret_Dir_DB()));
    EXPECT_LT(sys::TheClock().Ticks() - began, kBooksHoldWait * 3);
    EXPECT_THAT(user.TakeTexts().join(u'|').toStdString(), testing::HasSubstr("another computer"));
    EXPECT_FALSE(sys::IsFile(sys::JoinPath(Ret_Dir_Back(), "held.zip")));
}

// No box of a save comes while it holds the books or the ID counter: a backup takes the books meanwhile, and
// No leaves the sale unsaved with no ID drawn and the program running. A change tells of a line another
// computer has locked, and of a journal it cannot write; a new sale asks, after its tries within the hold,
// about the counter and about its lines' table that another computer has locked.
TEST_F(BooksBackup, ABoxDuringASaveKeepsNoBackupOut) {
    ASSERT_TRUE(StoreVersion(0, 1, 2));
    VOGoto(kTransa, 1);
    const std::vector<ExchangeLine> lines = ReopenSale(nullptr);
    TableUnlockAll();
    const auto lock_record = [](const Area& table, int record) {
        return [&table, record]() -> std::shared_ptr<void> {
            auto other = Must(table::WorkArea::Open(PathOf(table)));
            EXPECT_OK(other->GoTo(record));
            EXPECT_OK(other->LockRecord());
            return std::shared_ptr<table::WorkArea>(std::move(other));
        };
    };
    const auto change = [&] {
        VOGoto(kTransa, 1);
        return StoreVersion(1, 5, 2, lines);
    };
    const struct {
        const char* name;
        std::function<std::shared_ptr<void>()> obstacle;
        std::function<bool()> save;
        bool asks;
    } cases[] = {
        {"a line locked", lock_record(kTranEx, int(lines[0].record)), change, false},
        {"an unwritable journal",
         [] {
             return std::make_shared<HookedDisk>([](HookedDisk::Call call, const QString& path) -> Status {
                 if (call == HookedDisk::Call::OpenForWriting && path.endsWith(".JNL", Qt::CaseInsensitive))
                     return Failure{Failure::Io, "Cannot open " + path + ": Permission denied", path, EACCES};
                 return {};
             });
         },
         [&] {
             VOGoto(kTransa, 1);
             ReopenSale(nullptr);
             return StoreVersion(1, 5, 2, lines);
         },
         false},
        {"the counter locked", lock_record(kTablID, int(Counter::Transaction)),
         [] { return StoreVersion(0, 7, 1); }, true},
        {"the lines' table locked",
         [] {
             auto other = Must(table::WorkArea::Open(PathOf(kTranEx)));
             EXPECT_OK(other->LockFile());
             return std::shared_ptr<table::WorkArea>(std::move(other));
         },
         [] { return StoreVersion(0, 7, 1); }, true},
        {"the lines' table latched by a writer stopped elsewhere",
         [] {
             auto other = Must(sys::Disk().Open(PathOf(kTranEx), {.access = sys::Access::ReadWrite}));
             EXPECT_OK(other->Lock(table::kLockBase, 1, sys::LockKind::Exclusive, sys::Wait::No));
             return std::shared_ptr<sys::File>(std::move(other));
         },
         [] { return StoreVersion(0, 7, 1); }, true},
        {"the IDs used up",
         [] {
             const qint64 last = TableIDGet(nullptr, Counter::Transaction);
             TableIDUpdate(nullptr, Counter::Transaction,
                           QString(VOFieldLen(kTransa, "ID"), u'9').toLongLong());
             return std::shared_ptr<void>(
                 nullptr, [last](void*) { TableIDUpdate(nullptr, Counter::Transaction, last); });
         },
         [] { return StoreVersion(0, 7, 1); }, true},
    };
    const int boxes_while_held = BoxesWhileHeld();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 last_id = TableIDGet(nullptr, Counter::Transaction);
        const QStringList books = Faults(Ret_Dir_DB());
        {
            const std::shared_ptr<void> obstacle = c.obstacle();
            int boxes = 0;
            const auto began = std::chrono::steady_clock::now();
            user.onBox = [&](const Box&) {
                ++boxes;
                EXPECT_TRUE(BooksFreeze::Take(Ret_Dir_DB()));
                // Where the save asks, the refusal came within the hold: not a wait for the latch's patience
                // there, let alone for one in each of many tries. A stored line's lock is waited for before.
                if (c.asks) {
                    EXPECT_LT(std::chrono::steady_clock::now() - began, sys::File::kLockPatience / 2);
                }
            };
            if (c.asks)
                user.Answer(Reply::No);
            EXPECT_FALSE(c.save());
            user.onBox = {};
            EXPECT_EQ(boxes, 1) << user.TakeTexts().join(u'|').toStdString();
            TableUnlockAll();
        }
        user.TakeTexts();
        EXPECT_EQ(BoxesWhileHeld(), boxes_while_held);
        EXPECT_EQ(TableIDGet(nullptr, Counter::Transaction), last_id);
        EXPECT_EQ(Faults(Ret_Dir_DB()), books);
        // Once the other computer is done the sale is stored, under the next ID.
        ASSERT_TRUE(c.save()) << user.TakeTexts().join(u'|').toStdString();
        EXPECT_EQ(kTransa.Number("ID").ToInt64(), c.asks ? last_id + 1 : 1);
    }
}

// Within a change's hold, an append of a new line that another computer keeps out past a short wait gives the
// change up there: what it appended goes, the books are let go, and only then is the user asked. No leaves
// the sale as it was; Yes, once the other computer is done, saves it once.
TEST_F(BooksBackup, AnAppendRefusedWithinAChangeIsAskedAboutWithTheBooksLetGo) {
    ASSERT_TRUE(StoreVersion(0, 1, 2));
    // Of the change's two new lines, the first is appended and the second refused.
    bool refusing = false;
    int appends = 0;
    const HookedDisk disk([&](HookedDisk::Call call, const QString& path) -> Status {
        if (!refusing || call != HookedDisk::Call::Lock || path != PathOf(kTranEx) || !BooksHeldHere() ||
            ++appends == 1)
            return {};
        return Failure{Failure::InUse, "The file is in use", path};
    });
    Reopen(); // through the hooked disk
    const auto live_records = [] {
        QStringList records;
        for (const Area& table : {kTransa, kTranEx}) {
            for (table::RecNo record = 1; record <= RecordCount(table); ++record) {
                VOGoto(table, record);
                if (!table->IsDeleted())
                    records << QString::fromLatin1(ImageOf(table, false).fields);
            }
        }
        return records;
    };
    const int boxes_while_held = BoxesWhileHeld();
    for (const Reply reply : {Reply::No, Reply::Yes}) {
        SCOPED_TRACE(reply == Reply::Yes ? "yes" : "no");
        VOGoto(kTransa, 1);
        const std::vector<ExchangeLine> lines = ReopenSale(nullptr);
        const QStringList before = live_records(); // with the reopen's stamp
        refusing = true;
        appends = 0;
        bool backed_up_meanwhile = false;
        user.onBox = [&](const Box&) {
            backed_up_meanwhile = bool(BooksFreeze::Take(Ret_Dir_DB()));
            refusing = false;
        };
        user.Answer(reply);
        EXPECT_EQ(StoreVersion(1, 5, 4, lines), reply == Reply::Yes);
        user.onBox = {};
        TableUnlockAll();
        EXPECT_TRUE(backed_up_meanwhile);
        const QStringList texts = user.TakeTexts();
        ASSERT_EQ(texts.size(), 1) << texts.join('|').toStdString();
        EXPECT_TRUE(texts[0].startsWith("System failed adding new record to file M_TRANEX.DBF !\n"
                                        "Another computer is using it. Try again ?"));
        EXPECT_EQ(BoxesWhileHeld(), boxes_while_held);
        EXPECT_THAT(Faults(Ret_Dir_DB()), testing::IsEmpty());
        VOGoto(kTransa, 1);
        EXPECT_EQ(kTransa.Text("CATATAN"), reply == Reply::Yes ? "5/4" : "1/2");
        if (reply == Reply::No) {
            EXPECT_EQ(live_records(), before);
        }
    }
}

// On books whose counters lack the sale's, a new sale appends it within its hold: where another computer
// keeps that append out, the user is asked once the books are let go, and No stores nothing.
TEST_F(BooksBackup, ACounterAppendRefusedWithinASaleIsAskedAboutWithTheBooksLetGo) {
    (void)table::CloseAll();
    Must(Must(table::WorkArea::Open(PathOf(kTablID), {.share = sys::Share::Exclusive}))->Zap());
    bool refusing = true;
    const HookedDisk disk([&](HookedDisk::Call call, const QString& path) -> Status {
        if (!refusing || call != HookedDisk::Call::Lock || path != PathOf(kTablID) || !BooksHeldHere())
            return {};
        return Failure{Failure::InUse, "The file is in use", path};
    });
    Reopen(); // through the hooked disk
    const int boxes_while_held = BoxesWhileHeld();
    bool backed_up_meanwhile = false;
    user.onBox = [&](const Box&) { backed_up_meanwhile = bool(BooksFreeze::Take(Ret_Dir_DB())); };
    user.Answer(Reply::No);
    EXPECT_FALSE(StoreVersion(0, 7, 1));
    user.onBox = {};
    EXPECT_TRUE(backed_up_meanwhile);
    const QStringList texts = user.TakeTexts();
    ASSERT_EQ(texts.size(), 1) << texts.join('|').toStdString();
    EXPECT_TRUE(texts[0].startsWith("System failed adding new record to file M_TABLID.DBF !"));
    EXPECT_EQ(BoxesWhileHeld(), boxes_while_held);
    EXPECT_THAT(Faults(Ret_Dir_DB()), testing::IsEmpty());
    // Once the other computer is done, the first sale is stored.
    refusing = false;
    ASSERT_TRUE(StoreVersion(0, 7, 1));
    EXPECT_EQ(kTransa.Number("ID").ToInt64(), 1);
    EXPECT_THAT(Faults(Ret_Dir_DB()), testing::IsEmpty());
}

// Within a change's hold, a write that another computer's latch keeps out past the file layer's own wait is
// waited for again, with no box, and the change is saved.
TEST_F(BooksBackup, AChangeWaitsQuietlyWithinItsHoldForALatchHeldElsewhere) {
    ASSERT_TRUE(StoreVersion(0, 1, 2));
    // Taken once the change's journal is being written, and let go once the change has paused.
    const auto other = Must(sys::Disk().Open(PathOf(kTranEx), {sys::Access::ReadWrite}));
    const QString journal = JournalPath(1);
    bool latched = false, waited = false;
    std::chrono::milliseconds latched_at{};
    const auto let_go = [&] {
        if (latched && !waited)
            waited = bool(other->Unlock(table::kLockBase, 1));
    };
    const HookedDisk disk([&](HookedDisk::Call call, const QString& path) -> Status {
        if (call == HookedDisk::Call::OpenForWriting && path == journal && !latched) {
            latched = bool(other->Lock(table::kLockBase, 1, sys::LockKind::Exclusive, sys::Wait::No));
            latched_at = clock.Ticks();
        }
        if (call == HookedDisk::Call::Lock && path == PathOf(kTranEx) && clock.Ticks() > latched_at)
            let_go();
        return {};
    });
    Reopen(); // through the hooked disk
    VOGoto(kTransa, 1);
    const std::vector<ExchangeLine> lines = ReopenSale(nullptr);
    user.onBox = [&](const Box&) { let_go(); };
    const int boxes_while_held = BoxesWhileHeld();
    EXPECT_TRUE(StoreVersion(1, 5, 2, lines));
    user.onBox = {};
    EXPECT_TRUE(waited);
    EXPECT_EQ(user.TakeTexts(), QStringList());
    EXPECT_EQ(BoxesWhileHeld(), boxes_while_held);
    EXPECT_THAT(Faults(Ret_Dir_DB()), testing::IsEmpty());
    VOGoto(kTransa, 1);
    EXPECT_EQ(kTransa.Text("CATATAN"), "5/2");
}

// A writer stopped on another computer in a write of the sales table holds its latch: a cancel's commit
// within the hold gives up without a box, and the sale is put back by the next start.
TEST_F(BooksBackup, ACommitRefusedWithinAChangeGivesItUpWithTheBooksFree) {
    ASSERT_TRUE(StoreVersion(0, 1, 2));
    std::unique_ptr<sys::File> latch;
    const HookedDisk disk([&](HookedDisk::Call call, const QString& path) -> Status {
        if (call == HookedDisk::Call::OpenForWriting && path.endsWith(".JNL", Qt::CaseInsensitive) &&
            !latch) {
            latch = Must(sys::Disk().Open(PathOf(kTransa), {.access = sys::Access::ReadWrite}));
            Must(latch->Lock(table::kLockBase, 1, sys::LockKind::Exclusive, sys::Wait::No));
        }
        return {};
    });
    Reopen(); // through the hooked disk
    const QStringList books = Faults(Ret_Dir_DB());
    int boxes = 0;
    user.onBox = [&](const Box&) {
        ++boxes;
        latch.reset();
        EXPECT_TRUE(BooksFreeze::Take(Ret_Dir_DB()));
    };
    VOGoto(kTransa, 1);
    const auto began = std::chrono::steady_clock::now();
    EXPECT_FALSE(CancelSale(nullptr, "wrong rate"));
    // The put-back's write waits out the latch's patience once; each try of the commit waiting for it would
    // take ten times that.
    EXPECT_LT(std::chrono::steady_clock::now() - began, 5 * sys::File::kLockPatience);
    user.onBox = {};
    EXPECT_EQ(boxes, 1);
    EXPECT_THAT(user.LastText().toStdString(), testing::HasSubstr("commit records on alias : M_TRANSA"));
    user.TakeTexts();
    Reopen();
    PutBackStoppedChanges(nullptr);
    VOGoto(kTransa, 1);
    EXPECT_EQ(kTransa.Text("ALS_BATAL"), "");
    EXPECT_EQ(Faults(Ret_Dir_DB()), books);
}

// The latch is refused only past the commit's wait: the cancel is given up and put back at once, within the
// hold, and no journal is left.
TEST_F(BooksBackup, ACommitRefusedForAWhileWithinAChangeIsPutBackAtOnce) {
    ASSERT_TRUE(StoreVersion(0, 1, 2));
    // Refused from the journal's creation for the commit's two seconds, up to its last try.
    std::optional<std::chrono::milliseconds> armed;
    bool last_try_refused = false;
    const HookedDisk disk([&](HookedDisk::Call call, const QString& path) -> Status {
        if (call == HookedDisk::Call::OpenForWriting && path.endsWith(".JNL", Qt::CaseInsensitive))
            armed = clock.Ticks();
        if (call != HookedDisk::Call::Lock || path != PathOf(kTransa) || !armed ||
            (clock.Ticks() - *armed >= std::chrono::seconds(2) && std::exchange(last_try_refused, true)))
            return {};
        return Failure{Failure::InUse, "The file is in use", path};
    });
    Reopen(); // through the hooked disk
    const QStringList books = Faults(Ret_Dir_DB());
    VOGoto(kTransa, 1);
    EXPECT_FALSE(CancelSale(nullptr, "wrong rate"));
    const QStringList texts = user.TakeTexts();
    EXPECT_EQ(texts.size(), 1);
    EXPECT_THAT(texts.join(u'|').toStdString(), testing::HasSubstr("the transaction stays as it was"));
    EXPECT_EQ(sys::FindFiles(JournalMask()).size(), 0u);
    VOGoto(kTransa, 1);
    EXPECT_EQ(kTransa.Text("ALS_BATAL"), "");
    EXPECT_EQ(Faults(Ret_Dir_DB()), books);
}

// A window's code that shows a box while a sale waits for the counter lets go of the books: the sale then
// stores nothing visible, since a backup may have taken the books meanwhile, and asks.
TEST_F(BooksBackup, ASaleWhoseHoldABoxLetGoIsGivenUp) {
    ASSERT_TRUE(StoreVersion(0, 1, 2));
    auto counter = Must(table::WorkArea::Open(PathOf(kTablID)));
    EXPECT_OK(counter->GoTo(int(Counter::Transaction)));
    EXPECT_OK(counter->LockRecord());
    user.onWait = [&] {
        if (std::exchange(counter, nullptr))
            BoxInfo(nullptr, "Timer", "A window's message");
    };
    ExpectBoxesWhileHeld(1);
    user.Answer(Reply::No);
    EXPECT_FALSE(StoreVersion(0, 7, 1));
    user.onWait = {};
    EXPECT_THAT(user.LastText().toStdString(), testing::HasSubstr("let go of them"));
    user.TakeTexts();
    EXPECT_EQ(Faults(Ret_Dir_DB()), QStringList());
    VOSetOrder(kTransa, "ID");
    VOGoBottom(kTransa);
    EXPECT_EQ(kTransa.Int("ID"), 1);
}

// A box that lets go of a backup's freeze makes what it read of no one moment: the backup says so and asks.
TEST_F(BooksBackup, ABackupWhoseFreezeABoxLetGoSaysSoAndTriesAgain) {
    ASSERT_TRUE(StoreVersion(0, 1, 2));
    int exclusive_locks = 0;
    bool told = false;
    const HookedDisk disk([&](HookedDisk::Call call, const QString& path) -> Status {
        if (call == HookedDisk::Call::Lock && path == PathOf(kTransa))
            ++exclusive_locks;
        // The copy's byte and a first freeze for the units that began before it, a round's barrier (nothing
        // is written meanwhile, so there is one), then the hold's two.
        if (call == HookedDisk::Call::Read && exclusive_locks == 7 && !std::exchange(told, true))
            BoxInfo(nullptr, "Timer", "A window's message");
        return {};
    });
    Reopen(); // through the hooked disk
    ExpectBoxesWhileHeld(1);
    user.Answer(Reply::Yes);
    EXPECT_TRUE(BackupBooks(nullptr, sys::JoinPath(Ret_Dir_Back(), "B.zip"),
                            VODirList(sys::JoinPath(Ret_Dir_DB(), kBackedUpFiles)), Ret_Dir_DB()));
    EXPECT_TRUE(told);
    EXPECT_THAT(user.TakeTexts().join(u'|').toStdString(), testing::HasSubstr("let go of them"));
}

// A fault's error window during a backup's freeze lets go of it first: the other counters go on selling while
// it is up.
TEST_F(BooksBackup, AFaultsWindowLetsGoOfTheFreezeFirst) {
    const auto freeze = BooksFreeze::Take(Ret_Dir_DB());
    ASSERT_TRUE(freeze);
    bool inside = false, sold_meanwhile = false;
    user.onBox = [&](const Box&) {
        if (std::exchange(inside, true))
            return;
        const BooksHold hold(nullptr);
        sold_meanwhile = bool(hold);
    };
    EXPECT_THROW(RaiseError(Failure{Failure::Io, "Cannot read M_TRANSA.QZ2: Input/output error"}, "Read"),
                 ProgramEnded);
    EXPECT_TRUE(sold_meanwhile);
    user.onBox = {};
    user.TakeTexts();
}

/// A backup that comes while another process holds what `held` gives says that another computer backs up.
void ExpectAnotherBackupRuns(ScriptedUser& user, const std::function<std::shared_ptr<void>()>& held) {
    const RealWaits waits;
    const auto backup = HeldElsewhere(held);
    EXPECT_FALSE(BackupBooks(nullptr, sys::JoinPath(Ret_Dir_Back(), "second.zip"), Tables(), Ret_Dir_DB()));
    EXPECT_THAT(user.TakeTexts().join(u'|').toStdString(),
                testing::HasSubstr("another computer is backing up"));
    backup->Send();
    ASSERT_TRUE(backup->Join());
}

TEST_F(BooksBackup, ASecondBackupSaysThatAnotherRuns) {
    ExpectAnotherBackupRuns(user, Freeze);
}

TEST_F(BooksBackup, ASecondBackupSaysThatAnotherRunsWhileThatOneCopies) {
    ExpectAnotherBackupRuns(user, Copy);
}

/// How a file that another program holds with no sharing refuses an open or a read.
Failure AnotherProgramsHold(const QString& path) {
    Failure failure{Failure::InUse, "Cannot open " + path + ": Sharing violation", path};
    failure.byAnotherProgram = true;
    return failure;
}

// Another program that reads the sales table, sharing only reading, keeps the freeze out as it keeps out any
// open for writing: the backup asks whether to try again, as for any file another program holds.
TEST_F(BooksBackup, AFreezeThatAnotherProgramKeepsOutAsksToTryAgain) {
    int refusals = 0;
    const HookedDisk scanner([&](HookedDisk::Call call, const QString& path) -> Status {
        if (call != HookedDisk::Call::OpenForWriting || path != PathOf(kTransa) || refusals++ > 0)
            return {};
        return AnotherProgramsHold(path);
    });
    user.Answer(Reply::Yes);
    const QString archive = sys::JoinPath(Ret_Dir_Back(), "day.zip");
    EXPECT_TRUE(BackupBooks(nullptr, archive, Tables(), Ret_Dir_DB()));
    EXPECT_GE(refusals, 2); // refused once, then opened again
    EXPECT_THAT(user.TakeTexts().join(u'|').toStdString(), testing::HasSubstr("Sharing violation"));
    EXPECT_TRUE(sys::IsFile(archive));
}

// A freeze refused past its wait, by a writer elsewhere whose hold began during the copy, ends the backup:
// its copy is let go before the box, so that no write over a record elsewhere has to note while it is up.
TEST_F(BooksBackup, AFreezeRefusedPastItsWaitLetsGoOfTheCopyBeforeItsBox) {
    std::unique_ptr<sys::File> writer;
    WatchedDisk disk;
    disk.SetWatch([&](const WatchedDisk::Event& event) {
        if (writer || disk.IsFrozen() || event.call != WatchedDisk::Call::Read ||
            sys::FileNameOf(event.path) != sys::FileNameOf(PathOf(kTranEx)))
            return;
        writer = Must(sys::Disk().Open(PathOf(kTransa), {}));
        Must(writer->Lock(kBooksHoldByte, 1, sys::LockKind::Shared, sys::Wait::No));
    });
    std::optional<bool> copying_at_box;
    user.onBox = [&](const Box&) {
        const auto books = Must(sys::Disk().Open(PathOf(kTransa), {}));
        copying_at_box = !books->Lock(kBooksCopyByte, 1, sys::LockKind::Shared, sys::Wait::No);
    };
    EXPECT_FALSE(BackupBooks(nullptr, sys::JoinPath(Ret_Dir_Back(), "day.zip"), Tables(), Ret_Dir_DB()));
    user.onBox = {};
    disk.SetWatch({});
    ASSERT_TRUE(writer);
    EXPECT_THAT(user.TakeTexts(), testing::ElementsAre(Holds("has been changing the books too long")));
    EXPECT_EQ(copying_at_box, false);
}

TEST_F(BooksBackup, AWriterWaitsForABackupABoundedTime) {
    const RealWaits waits;
    ASSERT_TRUE(StoreVersion(0, 1, 2));
    const auto backup = HeldElsewhere(Freeze);
    const qint64 last_id = TableIDGet(nullptr, Counter::Transaction);
    user.Answer(Reply::No);
    EXPECT_FALSE(StoreVersion(0, 7, 1));
    // No ID is drawn before the hold is had.
    EXPECT_EQ(TableIDGet(nullptr, Counter::Transaction), last_id);
    EXPECT_THAT(user.TakeTexts().join(u'|').toStdString(), testing::HasSubstr("backing up"));
    backup->Send();
    ASSERT_TRUE(backup->Join());
    // Nothing of the books: the refused sale left only its hidden header.
    EXPECT_EQ(RecordCount(kTransa), 2);
    VOGoto(kTransa, 2);
    EXPECT_EQ(kTransa.Text("DBF_VLD").trimmed(), "");
    EXPECT_TRUE(StoreVersion(0, 7, 1));
    EXPECT_EQ(kTransa.Number("ID").ToInt64(), last_id + 1);
}

// A write outside any unit while a backup copies waits for that backup's moment's hold of its list as long as
// a writer waits for the books, not the file layer's shorter patience, and is then refused as another
// backup's, with nothing written; once the list is let go, the write is noted and made.
TEST_F(BooksBackup, AWriteOutsideAUnitWaitsForABackupsListAsForTheBooks) {
    ASSERT_TRUE(StoreVersion(0, 1, 3));
    SecondProcess backup([&](Channel& test) {
        const auto copy = Must(BooksCopy::Begin(Ret_Dir_DB()));
        auto list = Must(
            sys::Disk().Open(sys::JoinPath(Ret_Dir_DB(), kRewritesFile),
                             {sys::Access::ReadWrite, sys::Share::Shared, sys::Creation::CreateIfMissing}));
        Must(list->Lock(table::kLockBase, 1, sys::LockKind::Exclusive, sys::Wait::No));
        test.Send();
        test.Receive();
        list.reset();
        test.Send();
        test.Receive();
        EXPECT_THAT(Must(copy->RewritesOf(TableFileName(kTransa))),
                    testing::Contains(testing::Field(&BooksCopy::Rewrite::first, 1)));
    });
    backup.Receive();
    VOGoto(kTransa, 1);
    ASSERT_TRUE(CheckRLock(kTransa, nullptr));
    VOFieldPut(kTransa, "CATATAN", "2/3");
    const auto began = sys::TheClock().Ticks(); // the test's clock: only the hold's own waits move it
    const Status refused = kTransa->Commit();
    EXPECT_GE(sys::TheClock().Ticks() - began, kBooksHoldWait);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error().text, kBackupElsewhere);
    const auto stored = OpenIn(Ret_Dir_DB(), kTransa);
    const Area headers(*stored);
    VOGoto(headers, 1, true);
    EXPECT_EQ(headers.Text("CATATAN").trimmed(), "1/3");
    backup.Send();
    backup.Receive();
    EXPECT_OK(kTransa->Commit());
    TableUnlockAll();
    backup.Send();
    EXPECT_TRUE(backup.Join());
}

// A sale told to try again after another computer's backup looks for a restore under its hold: one that began
// meanwhile, with that backup as its safety backup, keeps it from storing anything, and says so.
TEST_F(BooksBackup, ASaleToldToTryAgainIsKeptOutByARestoreBegunMeanwhile) {
    ASSERT_TRUE(StoreVersion(0, 1, 2));
    SecondProcess restore([&](Channel& test) {
        auto freeze = Must(BooksFreeze::Take(Ret_Dir_DB()));
        test.Send();
        test.Receive();
        const auto claim = Must(RestoreClaim::Take(Ret_Dir_DB()));
        freeze.reset();
        test.Send();
        test.Receive();
        Must(claim->Finish());
    });
    restore.Receive();
    user.onBox = [&](const Box& box) {
        if (box.text.contains("backing up")) {
            restore.Send();
            restore.Receive();
        }
    };
    const qint64 last_id = TableIDGet(nullptr, Counter::Transaction);
    user.Answer(Reply::Yes);
    user.Answer(Reply::No);
    EXPECT_FALSE(StoreVersion(0, 7, 1));
    EXPECT_THAT(user.TakeTexts(),
                testing::ElementsAre(Holds("backing up"), Holds("Another computer is restoring the books")));
    EXPECT_EQ(TableIDGet(nullptr, Counter::Transaction), last_id);
    restore.Send();
    ASSERT_TRUE(restore.Join());
}

/// A restore that another computer claims during a backup: at the backup's how manieth exclusive lock of the
/// sales table, and the answer to the question that follows.
struct RestoreMeanwhile {
    int lock;
    Reply answer;
};

class RestoreDuringBackup : public BooksBackup, public testing::WithParamInterface<RestoreMeanwhile> {};

// A restore claimed elsewhere after the backup's first look, as its copy begins or just before its last
// freeze, is told as that look tells it: a question whether to try again, asked with nothing of the books
// held, so that the restore's own safety backup copies them meanwhile. Yes, once the restore is done, makes
// the backup; No makes none.
TEST_P(RestoreDuringBackup, IsAskedAboutAsAtTheFirstLook) {
    ASSERT_TRUE(StoreVersion(0, 1, 2));
    SecondProcess restore([&](Channel& test) {
        test.Receive();
        const auto claim = Must(RestoreClaim::Take(Ret_Dir_DB()));
        test.Send();
        test.Receive();
        EXPECT_OK(BooksCopy::Begin(Ret_Dir_DB())); // its safety backup's copy
        Must(claim->Finish());
        test.Send();
    });
    int exclusive_locks = 0;
    // The copy's byte, the copy's first freeze (pending and hold), then the barrier's freeze of its one
    // round.
    const HookedDisk disk([&](HookedDisk::Call call, const QString& path) -> Status {
        if (call == HookedDisk::Call::Lock && path == PathOf(kTransa) &&
            ++exclusive_locks == GetParam().lock) {
            restore.Send();
            restore.Receive();
        }
        return {};
    });
    user.onBox = [&](const Box&) {
        restore.Send();
        restore.Receive();
    };
    user.Answer(GetParam().answer);
    const QString archive = sys::JoinPath(Ret_Dir_Back(), "day.zip");
    const bool yes = GetParam().answer == Reply::Yes;
    EXPECT_EQ(BackupBooks(nullptr, archive, Tables(), Ret_Dir_DB()), yes);
    user.onBox = {};
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].kind, Box::Question);
    EXPECT_THAT(
        user.boxes[0].text.toStdString(),
        testing::AllOf(testing::HasSubstr("Another computer is restoring the books"),
                       testing::HasSubstr("Try again ?"), testing::Not(testing::HasSubstr("too long"))));
    EXPECT_EQ(sys::IsFile(archive), yes);
    ASSERT_TRUE(restore.Join());
}

INSTANTIATE_TEST_SUITE_P(BooksBackup, RestoreDuringBackup,
                         testing::Values(RestoreMeanwhile{1, Reply::Yes}, RestoreMeanwhile{5, Reply::Yes},
                                         RestoreMeanwhile{5, Reply::No}),
                         [](const testing::TestParamInfo<RestoreMeanwhile>& row) {
                             return std::string(row.param.lock == 1 ? "AsTheCopyBegins"
                                                                    : "BeforeTheLastFreeze") +
                                    (row.param.answer == Reply::Yes ? "Yes" : "No");
                         });

// A writer that comes while a backup waits for the holds to end waits behind it, so that writers taking turns
// cannot keep a backup out: here until the backup gives up.
TEST_F(BooksBackup, AWriterWaitsBehindABackupThatWaits) {
    const RealWaits waits;
    // Another writer's hold, which the backup waits for.
    const auto first = sys::Disk().Open(PathOf(kTransa), {});
    ASSERT_TRUE(first);
    Must((*first)->Lock(kBooksHoldByte, 1, sys::LockKind::Shared, sys::Wait::No));
    SecondProcess backup([&] { EXPECT_FALSE(BooksFreeze::Take(Ret_Dir_DB())); });
    // Until the backup holds the pending byte, which it takes before it waits for the hold.
    const auto looked = sys::TheClock().Ticks();
    Status free;
    while ((free = (*first)->Lock(kBooksPendingByte, 1, sys::LockKind::Shared, sys::Wait::No))) {
        Must((*first)->Unlock(kBooksPendingByte, 1));
        ASSERT_LT(sys::TheClock().Ticks() - looked, std::chrono::minutes(1)) << "no backup took it";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(free.Error().kind, Failure::InUse);
    // The writer comes a third of a wait later, so that its own wait, as long as the backup's, ends after it:
    // it waits two thirds of one, told from at once midway.
    std::this_thread::sleep_for(kBooksHoldWait / 3);
    const auto began = sys::TheClock().Ticks();
    {
        const BooksHold hold(nullptr);
        EXPECT_TRUE(hold);
    }
    EXPECT_GT(sys::TheClock().Ticks() - began, kBooksHoldWait / 3);
    EXPECT_THAT(user.TakeTexts(), testing::IsEmpty());
}

/// A backup killed after so many milliseconds.
class KilledBackup : public BooksBackup, public testing::WithParamInterface<int> {};

// A backup killed at any moment lets go of the books, and the next one removes what it left.
TEST_P(KilledBackup, LeavesNothingInTheWay) {
    const RealWaits waits;
    for (int sale = 0; sale < 300; ++sale)
        ASSERT_TRUE(StoreVersion(0, 2, 4));
    SecondProcess backup([&](Channel& test) {
        test.Send();
        for (;;)
            BackupBooks(nullptr, sys::JoinPath(Ret_Dir_Back(), "killed.zip"), Tables(), Ret_Dir_DB());
    });
    backup.Receive();
    QThread::msleep(GetParam());
    backup.Kill();
    const auto began = sys::TheClock().Ticks();
    ASSERT_TRUE(StoreVersion(0, 3, 1));
    EXPECT_LT(sys::TheClock().Ticks() - began, kBooksHoldWait / 2); // not the wait for a backup
    ASSERT_TRUE(BackupBooks(nullptr, sys::JoinPath(Ret_Dir_Back(), "after.zip"), Tables(), Ret_Dir_DB()));
    EXPECT_THAT(sys::FindFiles(sys::JoinPath(Ret_Dir_Back(), "SNAPSHOT_*")), testing::IsEmpty());
    EXPECT_THAT(user.TakeTexts(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(AtSeveralMoments, KilledBackup, testing::Values(2, 15, 40, 90, 160));

/// A seller killed after so many milliseconds of selling and changing.
class KilledSeller : public BooksBackup, public testing::WithParamInterface<int> {};

// Whatever the seller was doing when it was killed, the backup taken then, restored and started, gives back
// every sale whole; a stopped change comes back with its journal and is put back.
TEST_P(KilledSeller, LeavesABackupThatRestoresWhole) {
    const RealWaits waits;
    ASSERT_TRUE(StoreVersion(0, 1, 3));
    OtherComputer seller([&](Channel& test) {
        test.Send();
        for (int version = 3;; ++version) {
            VOGoto(kTransa, 1);
            ASSERT_TRUE(StoreVersion(1, version, 1 + version % 5, ReopenSale(nullptr)));
            ASSERT_TRUE(StoreVersion(0, version, 1 + version % 3));
        }
    });
    seller.Receive();
    QThread::msleep(GetParam());
    seller.Kill();
    const QString archive = sys::JoinPath(Ret_Dir_Back(), "killed.zip");
    ASSERT_TRUE(BackupBooks(nullptr, archive, Tables(), Ret_Dir_DB()));

    // The journal of that moment, if any, is the one the kill left.
    const Result<QByteArray> journal = sys::ReadFile(JournalPath(1));

    CloseAllDB();
    const QString folder = sys::JoinPath(Ret_Dir_Back(), "restored");
    Must(sys::MakeFolders(folder));
    const auto members = sys::ListArchive(archive);
    ASSERT_TRUE(members);
    Must(sys::ExtractArchive(archive, *members, folder));
    ASSERT_EQ(members->contains("CHANGE_1.JNL"), bool(journal));
    if (journal) {
        EXPECT_EQ(sys::ReadFile(sys::JoinPath(folder, "CHANGE_1.JNL")).ValueOr({}), *journal);
    }
    Dir_DB_Set(folder);
    ASSERT_TRUE(Indexes_Create(nullptr, false, true, true));
    Reopen();
    std::ignore = PutBackStoppedChanges(nullptr);
    // A journal that the kill cut short before its first write goes without a word; the sale is untouched
    // then.
    const QString told = user.TakeTexts().join(u'|');
    const QString expected = journal && DecodeJournal(*journal) ? "was not saved" : QString();
    EXPECT_EQ(told.isEmpty(), expected.isEmpty()) << told.toStdString();
    EXPECT_TRUE(told.contains(expected)) << told.toStdString();
    CloseAllDB();
    EXPECT_THAT(Faults(folder, true), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(AtSeveralMoments, KilledSeller, testing::Values(5, 20, 45, 80, 130, 200));

// A journal held by another program meets the backup while it holds the books: the box that asks whether to
// try again comes after the hold is let go, so that the other counters go on selling meanwhile.
TEST_F(BooksBackup, AsksAboutAHeldJournalWithoutHoldingTheBooks) {
    const QString journal = sys::JoinPath(Ret_Dir_DB(), "CHANGE_1.JNL");
    Must(sys::ReplaceFile(journal, "a change"));
    OtherProgramsHold scanner(journal);
    bool sold_meanwhile = false;
    user.onBox = [&](const Box& box) {
        if (!box.text.contains("CHANGE_1.JNL"))
            return;
        const BooksHold hold(nullptr);
        sold_meanwhile = bool(hold);
        scanner.Release();
    };
    user.Answer(Reply::Yes);
    const QString archive = sys::JoinPath(Ret_Dir_Back(), "day.zip");
    ASSERT_TRUE(BackupBooks(nullptr, archive, Tables(), Ret_Dir_DB()));
    EXPECT_TRUE(sold_meanwhile);
    EXPECT_THAT(*sys::ListArchive(archive), testing::Contains("CHANGE_1.JNL"));
}

// Another computer's running backup keeps its snapshot through the start and this computer's backups.
TEST_F(BooksBackup, ARunningBackupsSnapshotStays) {
    const QString running = sys::JoinPath(Ret_Dir_Back(), "SNAPSHOT_RUNNING");
    Must(sys::MakeFolders(Ret_Dir_Back()));
    SecondProcess other([&](Channel& test) {
        const auto held = sys::Disk().Open(
            running + ".HELD", {sys::Access::ReadWrite, sys::Share::Exclusive, sys::Creation::MustBeNew});
        EXPECT_TRUE(held && sys::Disk().MakeFolder(running) &&
                    sys::ReplaceFile(running + "/M_TRANSA.QZ2", "x"));
        test.Send();
        test.Receive();
    });
    other.Receive();
    ASSERT_TRUE(BackupBooks(nullptr, sys::JoinPath(Ret_Dir_Back(), "beside.zip"), Tables(), Ret_Dir_DB()));
    RemoveStoppedSnapshots();
    EXPECT_TRUE(sys::IsFile(running + "/M_TRANSA.QZ2"));
    other.Send();
    ASSERT_TRUE(other.Join());
    RemoveStoppedSnapshots();
    EXPECT_THAT(sys::FindFiles(sys::JoinPath(Ret_Dir_Back(), "SNAPSHOT_*")), testing::IsEmpty());
}

/// The folder that the archive is unpacked into.
QString Unpacked(const QString& archive) {
    const QString folder = sys::WithExtension(archive, "");
    Must(sys::MakeFolders(folder));
    const auto members = sys::ListArchive(archive);
    EXPECT_TRUE(members);
    Must(sys::ExtractArchive(archive, members.ValueOr({}), folder));
    return folder;
}

/// What is wrong with the days in the folder, whose sales are `a_day` a day: a sale of a day up to the last
/// one cleared, a day after it but the last with another number of sales. Empty when nothing is.
QStringList DaysHalfCleared(const QString& folder, int a_day) {
    const auto settings = OpenIn(folder, kKontro), headers = OpenIn(folder, kTransa);
    const Area kontro(*settings), transa(*headers);
    VOGoto(kontro, 1, true);
    const Date cleared = kontro.Day("HAPUS_DATA");
    std::map<Date, int> sales;
    for (table::RecNo record = 1; record <= RecordCount(transa); ++record) {
        VOGoto(transa, record, true);
        if (!transa->IsDeleted() && transa.Text("DBF_VLD") == kAppendMark)
            ++sales[transa.Day("TANGGAL")];
    }
    QStringList faults;
    for (auto day = sales.begin(); day != sales.end(); ++day) {
        if (day->first <= cleared)
            faults << QString("%1 sales of %2, cleared up to %3")
                          .arg(day->second)
                          .arg(day->first.ToText(), cleared.ToText());
        else if (day->second != a_day && std::next(day) != sales.end())
            faults << QString("%1 sales of %2").arg(day->second).arg(day->first.ToText());
    }
    return faults;
}

// Another computer sells for days on end and, at each day's start, clears the days before it, while backups
// run here. A clearing takes the books alone: it is left to a later start while a backup copies them, and a
// backup that comes while one runs asks whether to try again. Each backup that is made holds the books of one
// moment: no sale of a day cleared, every sale of each later day but the last, and every sale whole.
TEST_F(BooksBackup, HoldsTheBooksOfOneMomentWhileAnotherProcessClears) {
    const RealWaits waits;
    CloseAllDB(); // which would keep every clearing out
    const QString stop = Ret_Dir("stop");
    constexpr int kSalesADay = 30, kBackups = 12;
    OtherComputer seller([&](Channel& test) {
        RealWaits calendar;
        int cleared = 0;
        test.Send();
        for (int day = 0; !sys::IsFile(stop); ++day) {
            if (day > 0) {
                // The next day's start: its sales are of that day, and it clears with the books alone.
                calendar.day = calendar.day.addDays(1);
                Configure({{"AKTIF", sys::Today()}});
                if (DBTakeAlone()) {
                    ProgressView unseen;
                    cleared += ClearOldData(nullptr, sys::Today() - 1, unseen);
                }
                Office::Reopen();
            }
            for (int sale = 0; sale < kSalesADay; ++sale)
                ASSERT_TRUE(StoreVersion(0, 1 + day, 1 + day % 3));
        }
        // No clearing stops half way: a backup that comes while one runs waits for it, or is refused.
        EXPECT_THAT(user.TakeTexts(), testing::IsEmpty());
        test.Send(QByteArray::number(cleared)); // the clearings done
    });
    seller.Receive();
    const struct Stop {
        const QString& path;
        ~Stop() { Must(sys::ReplaceFile(path, "stop")); }
    } stopping{stop};
    // Whether a clearing has been done: the settings cannot be read while one runs.
    const auto cleared_once = [] {
        const auto settings =
            table::WorkArea::Open(PathOf(kKontro), {.share = sys::Share::Shared, .readOnly = true});
        return settings && (*settings)->GoTo(1) && Must((*settings)->Get(u"HAPUS_DATA")).AsDate() != Date();
    };
    user.Answer(Reply::Yes, 1000);
    QStringList archives;
    for (int tries = 0; (archives.size() < kBackups || !cleared_once()) && tries < 20 * kBackups; ++tries) {
        const QString archive = sys::JoinPath(Ret_Dir_Back(), QString("B%1.zip").arg(archives.size()));
        if (BackupBooks(nullptr, archive, Tables(), Ret_Dir_DB()))
            archives << archive;
    }
    user.TakeTexts();
    Must(sys::ReplaceFile(stop, "stop"));
    EXPECT_GT(seller.Receive().toInt(), 0);
    EXPECT_TRUE(seller.Join());
    EXPECT_GE(archives.size(), kBackups);
    for (const QString& archive : archives) {
        SCOPED_TRACE(archive.toStdString());
        const QString folder = Unpacked(archive);
        EXPECT_THAT(Faults(folder), testing::IsEmpty());
        EXPECT_THAT(DaysHalfCleared(folder, kSalesADay), testing::IsEmpty());
    }
}

// A pack in place closes its table for a moment while the packed file takes its place. A backup that begins
// then waits for the step that has the books alone and is refused, so that the pack opens its table again;
// once the books are shared again a backup begins.
TEST_F(BooksBackup, ABackupInAPacksSwapIsKeptOutUntilTheBooksAreShared) {
    for (int sale = 0; sale < 3; ++sale)
        ASSERT_TRUE(StoreVersion(0, 1 + sale, 2));
    ASSERT_TRUE(DBTakeAlone());
    std::optional<Result<std::unique_ptr<BooksCopy>>> begun;
    // Whether the backup had the sales table open while it waited: the pack could not open it meanwhile.
    bool in_gap = false, opened_while_waiting = false;
    const LookingClock clock([&] {
        opened_while_waiting |=
            in_gap && !sys::Disk().Open(PathOf(kTransa), {sys::Access::ReadWrite, sys::Share::Exclusive});
    });
    HookedDisk disk([&](HookedDisk::Call call, const QString& path) -> Status {
        if (call == HookedDisk::Call::Rename && !begun &&
            sys::FileNameOf(path).startsWith(TableFileName(kTransa) + ".", Qt::CaseInsensitive)) {
            in_gap = true;
            begun = BooksCopy::Begin(Ret_Dir_DB());
            in_gap = false;
        }
        return {};
    });
    VOGoto(kTransa, 2);
    ASSERT_TRUE(VODelete(kTransa, nullptr));
    EXPECT_TRUE(PackInPlace(kTransa, nullptr));
    EXPECT_THAT(user.TakeTexts(), testing::IsEmpty());
    EXPECT_EQ(RecordCount(kTransa), 2);
    EXPECT_FALSE(opened_while_waiting);
    ASSERT_TRUE(begun);
    ASSERT_FALSE(*begun);
    EXPECT_EQ(begun->Error().text, kBooksTakenAlone);
    begun.reset();
    DBKontroClose();
    DBSharedOpen();
    EXPECT_TRUE(BooksCopy::Begin(Ret_Dir_DB()));
}

// A backup beside another computer's step that has the books alone says what holds them and asks whether to
// try again; No leaves no backup. Once the books are shared, Yes makes it.
TEST_F(BooksBackup, ABackupBesideBooksHadAloneSaysSoAndAsks) {
    ASSERT_TRUE(DBTakeAlone());
    const QString archive = sys::JoinPath(Ret_Dir_Back(), "alone.zip");
    user.Answer(Reply::No);
    EXPECT_FALSE(BackupBooks(nullptr, archive, Tables(), Ret_Dir_DB()));
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].kind, Box::Question);
    EXPECT_THAT(user.boxes[0].text.toStdString(),
                testing::AllOf(testing::HasSubstr("another computer has the books alone"),
                               testing::HasSubstr("clearing old data or a pack"),
                               testing::Not(testing::HasSubstr("too long"))));
    EXPECT_FALSE(sys::IsFile(archive));
    user.boxes.clear();
    user.Answer(Reply::Yes);
    user.onBox = [](const Box&) {
        DBKontroClose();
        DBSharedOpen();
    };
    EXPECT_TRUE(BackupBooks(nullptr, archive, Tables(), Ret_Dir_DB()));
    EXPECT_TRUE(sys::IsFile(archive));
}

/// Makes the unpacked backup the books, as a restore and the next start do.
void StartOn(const QString& folder) {
    CloseAllDB();
    Dir_DB_Set(folder);
    ASSERT_TRUE(Indexes_Create(nullptr, false, true, true));
    Office::Reopen();
    std::ignore = PutBackStoppedChanges(nullptr);
}

/// Another computer that, each time it is given a cue, does `work` with it and answers "ok", or what it was
/// told instead.
class OnCue : public OtherComputer {
public:
    OnCue(ScriptedUser& user, std::function<bool(const QByteArray& cue)> work)
        : OtherComputer([&user, work = std::move(work)](Channel& test) {
              test.Send();
              for (QByteArray cue; !(cue = test.Receive()).isEmpty();) {
                  const bool done = work(cue);
                  const QStringList told = user.TakeTexts();
                  test.Send(done && told.isEmpty() ? QByteArray("ok") : told.join(u'|').toUtf8());
              }
          }) {
        Receive();
    }
};

/// How many sales of the books bear the note.
int SalesNoted(const QString& note) {
    const auto headers = OpenIn(Ret_Dir_DB(), kTransa);
    const Area transa(*headers);
    int count = 0;
    for (table::RecNo record = 1; record <= RecordCount(transa); ++record) {
        VOGoto(transa, record, true);
        count += !transa->IsDeleted() && transa.Text("DBF_VLD") == kAppendMark &&
                 transa.Text("CATATAN").trimmed() == note;
    }
    return count;
}

// At each point where a box once came within the books or a backup's freeze or copy, the box is up while
// another computer backs up and a third sells: both are done as soon as with no box, not after the wait for a
// hold, and the backup holds every sale whole. Each box is answered once they are done.
TEST_F(BooksBackup, WhileABoxIsUpAnotherComputerBacksUpAndAThirdSells) {
    ASSERT_TRUE(StoreVersion(0, 1, 2));
    const auto archive = [](int row) { return sys::JoinPath(Ret_Dir_Back(), QString("R%1.zip").arg(row)); };
    const std::function<bool(const QByteArray&)> back_up = [&](const QByteArray& row) {
        return BackupBooks(nullptr, archive(row.toInt()), Tables(), Ret_Dir_DB());
    };
    const auto sell = [](const QByteArray&) { return StoreVersion(0, 9, 2); };
    std::vector<std::unique_ptr<OnCue>> others;
#ifdef Q_OS_WIN
    // A test has one second process there: one other computer backs up, then sells.
    others.push_back(
        std::make_unique<OnCue>(user, [&](const QByteArray& row) { return back_up(row) && sell(row); }));
#else
    others.push_back(std::make_unique<OnCue>(user, back_up));
    others.push_back(std::make_unique<OnCue>(user, sell));
#endif
    const struct {
        const char* name;
        /// Another computer's, which it lets go of once the box is up.
        std::function<std::shared_ptr<void>()> obstacle;
        /// Comes to the box; true where it stored anything.
        std::function<bool()> run;
        const char* box;
    } cases[] = {
        {"a new sale's append refused by a latch held elsewhere",
         [] {
             auto other = Must(sys::Disk().Open(PathOf(kTranEx), {.access = sys::Access::ReadWrite}));
             EXPECT_OK(other->Lock(table::kLockBase, 1, sys::LockKind::Exclusive, sys::Wait::No));
             return std::shared_ptr<sys::File>(std::move(other));
         },
         [&] {
             user.Answer(Reply::No);
             return StoreVersion(0, 7, 1);
         },
         "System failed adding new record to file M_TRANEX.DBF"},
        {"a change whose journal cannot be opened",
         [] {
             return std::make_shared<HookedDisk>([](HookedDisk::Call call, const QString& path) -> Status {
                 if (call == HookedDisk::Call::OpenForWriting && path.endsWith(".JNL", Qt::CaseInsensitive))
                     return Failure{Failure::Io, "Cannot open " + path + ": Permission denied", path, EACCES};
                 return {};
             });
         },
         [] {
             VOGoto(kTransa, 1);
             const std::vector<ExchangeLine> lines = ReopenSale(nullptr);
             return StoreVersion(1, 5, 2, lines);
         },
         "The change could not be saved: Cannot open"},
        {"a fault's window during a backup's freeze", [] { return nullptr; },
         [] {
             const auto freeze = Must(BooksFreeze::Take(Ret_Dir_DB()));
             EXPECT_THROW(
                 RaiseError(Failure{Failure::Io, "Cannot read M_TRANSA.QZ2: Input/output error"}, "Read"),
                 ProgramEnded);
             Reopen(); // as the next start does
             return false;
         },
         "Input/output error"},
        {"a backup's long copy refused by another program",
         [] {
             return std::make_shared<HookedDisk>([](HookedDisk::Call call, const QString& path) -> Status {
                 return call == HookedDisk::Call::Read && path == PathOf(kTranEx) ? AnotherProgramsHold(path)
                                                                                  : Status();
             });
         },
         [&] {
             user.Answer(Reply::No);
             return BackupBooks(nullptr, sys::JoinPath(Ret_Dir_Back(), "own.zip"), Tables(), Ret_Dir_DB());
         },
         "Sharing violation"},
        {"a backup's freeze refused by another program once the copy began",
         [] {
             const auto copying = std::make_shared<bool>(false);
             return std::make_shared<HookedDisk>(
                 [copying](HookedDisk::Call call, const QString& path) -> Status {
                     *copying = *copying || (call == HookedDisk::Call::Read && path == PathOf(kTranEx));
                     return *copying && call == HookedDisk::Call::OpenForWriting && path == PathOf(kTransa)
                                ? AnotherProgramsHold(path)
                                : Status();
                 });
         },
         [&] {
             user.Answer(Reply::No);
             return BackupBooks(nullptr, sys::JoinPath(Ret_Dir_Back(), "own.zip"), Tables(), Ret_Dir_DB());
         },
         "Sharing violation"},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++row;
        const QStringList books = Faults(Ret_Dir_DB());
        std::shared_ptr<void> obstacle = c.obstacle();
        std::optional<std::chrono::steady_clock::duration> took;
        QList<QByteArray> done;
        user.onBox = [&](const Box&) {
            if (took)
                return;
            obstacle.reset();
            const auto began = std::chrono::steady_clock::now();
            for (const auto& other : others)
                other->Send(QByteArray::number(row));
            for (const auto& other : others)
                done << other->Receive();
            took = std::chrono::steady_clock::now() - began;
        };
        EXPECT_FALSE(c.run());
        user.onBox = {};
        TableUnlockAll();
        EXPECT_THAT(user.TakeTexts(), testing::ElementsAre(Holds(c.box)));
        ASSERT_TRUE(took);
        EXPECT_THAT(done, testing::AllOf(testing::SizeIs(others.size()), testing::Each(testing::Eq("ok"))));
        // At once is well under a second; the wait for a hold that a box keeps is kBooksHoldWait.
        EXPECT_LT(*took, kBooksHoldWait / 2);
        EXPECT_THAT(Faults(Unpacked(archive(row))), testing::IsEmpty());
        // The other computer's sale, and nothing of this one's.
        EXPECT_EQ(Faults(Ret_Dir_DB()), books);
        EXPECT_EQ(SalesNoted("9/2"), row);
    }
    for (const auto& other : others)
        EXPECT_TRUE(other->Join());
}

bool IsHoldByte(const WatchedDisk::Event& event, qint64 byte = kBooksHoldByte) {
    return event.call == WatchedDisk::Call::Lock && event.offset == byte &&
           event.kind == sys::LockKind::Exclusive;
}

/// A watch that has the other process go on once a freeze waits for a hold: it tries the hold byte again
/// before it let go of it.
WatchedDisk::Watch GoOnOnceAFreezeWaits(SecondProcess& other, bool& waited) {
    // Shared by the copies that the disk makes of the watch.
    return [&other, &waited, tries = std::make_shared<int>(0)](const WatchedDisk::Event& event) {
        if (event.call == WatchedDisk::Call::Unlock && event.offset == kBooksHoldByte) {
            *tries = 0;
        } else if (IsHoldByte(event) && ++*tries == 2 && !waited) {
            waited = true;
            other.Send();
        }
    };
}

/// Appends so many blank records to the table straight through the table layer.
void Grow(const Area& table, int records) {
    const auto area = Must(table::WorkArea::Open(Office::PathOf(table)));
    for (int i = 0; i < records; ++i)
        ASSERT_OK(area->Append());
    ASSERT_OK(area->Commit());
}

// What the hold reads is what was written during the copy: with nothing written, as much on books four times
// as large.
TEST_F(BooksBackup, AHoldReadsNoMoreWhenTheBooksAreFourTimesLarger) {
    qint64 read[2] = {};
    for (int larger = 0; larger < 2; ++larger) {
        Grow(kTransa, larger ? 3000 : 1000);
        Grow(kTranEx, larger ? 6000 : 2000);
        WatchedDisk disk;
        ASSERT_TRUE(BackupBooks(nullptr, sys::JoinPath(Ret_Dir_Back(), QString("B%1.zip").arg(larger)),
                                Tables(), Ret_Dir_DB()));
        read[larger] = disk.BytesReadFrozen();
    }
    EXPECT_GT(sys::Disk().Info(PathOf(kTransa)).ValueOr({}).size, 3'000'000);
    EXPECT_EQ(read[1], read[0]);
    EXPECT_LT(read[0], 4096);
}

// With no backup copying, a sale and a change note nothing.
TEST_F(BooksBackup, WithNoBackupASaleNotesNothing) {
    ASSERT_TRUE(StoreVersion(0, 1, 3));
    WatchedDisk disk;
    int notes = 0;
    disk.SetWatch([&](const WatchedDisk::Event& event) {
        notes += event.call == WatchedDisk::Call::Write && sys::FileNameOf(event.path) == kRewritesFile;
    });
    ASSERT_TRUE(StoreVersion(0, 2, 3));
    VOGoto(kTransa, 1);
    ASSERT_TRUE(StoreVersion(1, 3, 2, ReopenSale(nullptr)));
    EXPECT_EQ(notes, 0);
    EXPECT_FALSE(sys::IsFile(sys::JoinPath(Ret_Dir_DB(), kRewritesFile)));
}

// While a backup copies, a write over a record is listed, whatever a writer stopped half way through its note
// left before it; the backup empties the list when it ends.
TEST_F(BooksBackup, ARewriteIsListedWhileABackupCopies) {
    ASSERT_TRUE(StoreVersion(0, 1, 3));
    const QString list = sys::JoinPath(Ret_Dir_DB(), kRewritesFile);
    VOGoto(kTransa, 1);
    ASSERT_TRUE(CheckRLock(kTransa, nullptr));
    {
        const auto copy = BooksCopy::Begin(Ret_Dir_DB());
        ASSERT_TRUE(copy);
        Must(sys::ReplaceFile(list, "\nM_TRA"));
        VOFieldPut(kTransa, "CATATAN", "2/3"); // another note: one written as it stands writes nothing
        VOCommitDB(kTransa);
        const auto rewrites = (*copy)->RewritesOf(TableFileName(kTransa));
        ASSERT_TRUE(rewrites);
        EXPECT_THAT(*rewrites, testing::Contains(testing::Field(&BooksCopy::Rewrite::first, 1)));
        EXPECT_THAT(*(*copy)->RewritesOf(TableFileName(kTranEx)), testing::IsEmpty());
    }
    EXPECT_EQ(Must(sys::ReadFile(list)), "");
    TableUnlockAll();
}

/// What the backup `name` in the backup folder read while it held the books.
qint64 ReadFrozen(const QString& name) {
    const WatchedDisk disk;
    EXPECT_TRUE(BackupBooks(nullptr, sys::JoinPath(Ret_Dir_Back(), name), Tables(), Ret_Dir_DB()));
    return disk.BytesReadFrozen();
}

// The notes of writes during a backup's copy, killed before it ended, cost the next backup nothing: its hold
// reads what it reads when nothing was noted.
TEST_F(BooksBackup, NotesOfAKilledBackupCostTheNextNothing) {
    const RealWaits waits;
    ASSERT_TRUE(StoreVersion(0, 1, 3));
    const qint64 unwritten = ReadFrozen("before.zip");
    const auto backup = HeldElsewhere(Copy);
    VOGoto(kTransa, 1);
    ASSERT_TRUE(StoreVersion(1, 2, 3, ReopenSale(nullptr)));
    backup->Kill();
    ASSERT_FALSE(Must(sys::ReadFile(sys::JoinPath(Ret_Dir_DB(), kRewritesFile))).isEmpty());
    EXPECT_EQ(ReadFrozen("after.zip"), unwritten);
}

// A write outside any unit that was noted while a backup copied, and has not ended when that backup is
// killed, keeps its note through the start of the next backup's copy, which may read its record first.
TEST_F(BooksBackup, ANoteWhoseWriteGoesOnOutlivesAKilledBackup) {
    ASSERT_TRUE(StoreVersion(0, 1, 3));
    const auto backup = HeldElsewhere(Copy);
    const int records_at = table::DimensionsOfStart(Must(sys::ReadFile(PathOf(kTransa))).left(32))
                               .value_or(table::Dimensions{})
                               .headerLength;
    WatchedDisk disk;
    Reopen(); // through the watched disk
    std::optional<std::vector<BooksCopy::Rewrite>> listed;
    disk.SetWatch([&](const WatchedDisk::Event& event) {
        if (listed || event.call != WatchedDisk::Call::Write || event.path != PathOf(kTransa) ||
            event.offset < records_at)
            return;
        backup->Kill();
        const auto next = BooksCopy::Begin(Ret_Dir_DB());
        ASSERT_TRUE(next);
        listed = Must((*next)->RewritesOf(TableFileName(kTransa)));
    });
    VOGoto(kTransa, 1);
    ASSERT_TRUE(CheckRLock(kTransa, nullptr));
    VOFieldPut(kTransa, "CATATAN", "1/3");
    VOCommitDB(kTransa);
    TableUnlockAll();
    disk.SetWatch({});
    ASSERT_TRUE(listed);
    EXPECT_THAT(*listed, testing::Contains(testing::Field(&BooksCopy::Rewrite::first, 1)));
}

// Once its copy is up to date a backup lets go of it before it packs: a write over a record meanwhile notes
// nothing, and another backup may begin its copy.
TEST_F(BooksBackup, LetsGoOfItsCopyBeforeItPacks) {
    ASSERT_TRUE(StoreVersion(0, 1, 3));
    WatchedDisk disk;
    int notes = 0;
    bool held = false, packing = false;
    disk.SetWatch([&](const WatchedDisk::Event& event) {
        // The hold reads; a barrier before it does not.
        held = held || (disk.IsFrozen() && event.call == WatchedDisk::Call::Read);
        notes += event.call == WatchedDisk::Call::Write && sys::FileNameOf(event.path) == kRewritesFile;
        if (packing || !held || disk.IsFrozen() || event.call != WatchedDisk::Call::Read ||
            !event.path.contains("SNAPSHOT_"))
            return;
        packing = true;
        VOGoto(kTransa, 1);
        ASSERT_TRUE(CheckRLock(kTransa, nullptr));
        VOFieldPut(kTransa, "CATATAN", "1/3");
        VOCommitDB(kTransa);
        TableUnlockAll();
        EXPECT_TRUE(BooksCopy::Begin(Ret_Dir_DB()));
    });
    ASSERT_TRUE(BackupBooks(nullptr, sys::JoinPath(Ret_Dir_Back(), "day.zip"), Tables(), Ret_Dir_DB()));
    disk.SetWatch({});
    EXPECT_TRUE(packing);
    EXPECT_EQ(notes, 0);
}

// With its sales table closed, as at a start before the books are open, a copy cannot tell whether another
// computer backs up: its write over a settings record is listed all the same.
TEST_F(BooksBackup, AWriteWithTheSalesTableClosedIsListedWhileABackupCopies) {
    ASSERT_TRUE(StoreVersion(0, 1, 3));
    CloseAllDB();
    const auto copy = BooksCopy::Begin(Ret_Dir_DB());
    ASSERT_TRUE(copy);
    ASSERT_TRUE(VOOpen(TableFileName(kKontro), kKontro, {}, Ret_Dir_DB()));
    VOGoto(kKontro, 1);
    ASSERT_TRUE(CheckRLock(kKontro, nullptr));
    VOFieldPut(kKontro, "AKTIF", sys::Today());
    VOCommitDB(kKontro);
    VOUnlockDB(kKontro);
    EXPECT_THAT(*(*copy)->RewritesOf(TableFileName(kKontro)),
                testing::Contains(testing::Field(&BooksCopy::Rewrite::first, 1)));
}

/// Whether the tables in the backup are byte for byte those of the books now; else where each first differs.
void ExpectAsTheBooks(const QString& folder) {
    for (const QString& name : Tables()) {
        const QByteArray copied = Must(sys::ReadFile(sys::JoinPath(folder, name))),
                         books = Must(sys::ReadFile(sys::JoinPath(Ret_Dir_DB(), name)));
        const auto [at, _] = std::ranges::mismatch(copied, books);
        EXPECT_TRUE(copied == books) << name.toStdString() << " of " << books.size() << " bytes, copied "
                                     << copied.size() << ", first differs at " << at - copied.begin();
    }
}

/// Writes over the one byte at `offset` of the table's file, through the table layer as a write of the
/// field that holds it.
void ChangeByteAt(const Area& table, qint64 offset) {
    const auto area = Must(table::WorkArea::Open(Office::PathOf(table)));
    const qint64 in_records = offset - area->HeaderLength();
    ASSERT_GE(in_records, 0);
    ASSERT_OK(area->GoTo(table::RecNo(in_records / area->RecordLength() + 1)));
    int at = int(in_records % area->RecordLength()) - 1; // past the deletion flag
    ASSERT_GE(at, 0);
    int position = 1;
    for (const table::Field& field : area->Fields()) {
        if (at < field.length)
            break;
        at -= field.length;
        ++position;
    }
    QByteArray bytes = area->GetBytes(position);
    bytes[at] = bytes[at] == '1' ? '2' : '1';
    ASSERT_OK(area->LockRecord());
    ASSERT_OK(area->PutBytes(position, bytes));
    ASSERT_OK(area->Commit());
}

// Sales, changes, a cancel, a put-back, a customer, a pack and tables replaced during the copy, after the
// copy of the tables they write, a table larger than a block of the copy changed across the block's end and
// grown by more than a block, records that change in their last byte alone (as the counter's does from one
// ID to the next), one of them the last record before what was appended meanwhile, and the bytes on either
// side of the first block's end: the backup holds each table as it was under its hold, byte for byte, and
// every sale whole.
TEST_F(BooksBackup, HoldsTheBooksOfItsHoldWhateverIsWrittenDuringItsCopy) {
    for (int sale = 0; sale < 5; ++sale)
        ASSERT_TRUE(StoreVersion(0, 1, 3));
    AddRecord(kTotTra, {{"MAUANG", "USD"}});
    AddRecord(kTotTra, {{"MAUANG", "SGD"}});
    for (int i = 1; i <= 2; ++i) {
        AddRecord(kKursMa, {{"MAUANG_ID", i}, {"KURS_BELI", 15000 + i}});
        AddRecord(kKasAwl, {{"MU", "USD"}, {"AWAL", 100 + i}});
    }
    constexpr qint64 kBlock = 4 << 20;
    const auto customers =
        table::DimensionsOfStart(Must(sys::ReadFile(PathOf(kPelang))).left(32)).value_or(table::Dimensions{});
    ASSERT_GT(customers.recordLength, 0);
    const int across_the_block = int((kBlock - customers.headerLength) / customers.recordLength) + 1,
              a_block = int(kBlock / customers.recordLength) + 1;
    Grow(kPelang, across_the_block + 1);
    const qint64 stopped = StopAChange(5);
    TableUnlockAll();

    const auto change = [](int record, int version) {
        VOGoto(kTransa, record);
        EXPECT_TRUE(StoreVersion(record, version, 1 + version % 4, ReopenSale(nullptr)));
    };
    const std::vector<std::function<void()>> rounds[] = {
        {[] {
             const auto totals =
                 Must(table::WorkArea::Open(PathOf(kTotTra), {.share = sys::Share::Exclusive}));
             ASSERT_OK(totals->GoTo(1));
             ASSERT_OK(totals->Delete());
             ASSERT_OK(totals->Pack());
         },
         [] {
             // Replaced by tables whose records lie elsewhere, as an upgrade of their structure does: records
             // of another length behind a header of the same, and a longer header before records of the same.
             for (const auto& [table, by] : {std::pair(kSecuri, kMaUang), std::pair(kKursMa, kKasAwl)}) {
                 VOCloseArea(table);
                 Must(sys::ReplaceFile(PathOf(table), Must(sys::ReadFile(PathOf(by)))));
             }
         },
         [&] {
             {
                 const auto area = Must(table::WorkArea::Open(PathOf(kPelang)));
                 ASSERT_OK(area->GoTo(across_the_block));
                 ASSERT_OK(area->LockRecord());
                 ASSERT_OK(area->Put(u"NAMA", "Across"));
                 ASSERT_OK(area->Commit());
             }
             Grow(kPelang, a_block);
         },
         [] { Grow(kKasAwl, 3); }, [] { EXPECT_TRUE(StoreVersion(0, 2, 2)); }, [&] { change(1, 3); },
         [] {
             VOGoto(kTransa, 2);
             EXPECT_TRUE(CancelSale(nullptr, "wrong"));
             TableUnlockAll();
         }},
        {[&] { PutBackStoppedChange(nullptr, stopped); }, [] { AddCustomer("Budi"); }, [&] { change(3, 4); },
         [] { EXPECT_TRUE(StoreVersion(0, 5, 1)); }, [&] { change(1, 6); },
         [&] {
             const auto last_byte = [](const Area& table, int record) {
                 const auto area = Must(table::WorkArea::Open(Office::PathOf(table)));
                 return area->HeaderLength() + qint64{record} * area->RecordLength() - 1;
             };
             // Of the currencies, the first; of the opening cash, the last before those grown above.
             ChangeByteAt(kMaUang, last_byte(kMaUang, 1));
             ChangeByteAt(kKasAwl, last_byte(kKasAwl, 2));
             ChangeByteAt(kPelang, kBlock - 1);
             ChangeByteAt(kPelang, kBlock);
         }},
    };
    // After the copy of the sales, and after that of the counters, the last.
    const QString after[] = {TableFileName(kTransa), TableFileName(kTablID)};
    WatchedDisk disk;
    int freezes = 0;
    size_t round = 0;
    disk.SetWatch([&](const WatchedDisk::Event& event) {
        if (IsHoldByte(event))
            ++freezes;
        if (event.call != WatchedDisk::Call::Closed || freezes != 1 || round == std::size(rounds) ||
            !event.path.contains("SNAPSHOT_") || sys::FileNameOf(event.path) != after[round])
            return;
        for (const auto& write : rounds[round++])
            write();
    });
    const QString archive = sys::JoinPath(Ret_Dir_Back(), "day.zip");
    ASSERT_TRUE(BackupBooks(nullptr, archive, Tables(), Ret_Dir_DB()));
    disk.SetWatch({});
    EXPECT_EQ(round, std::size(rounds));
    EXPECT_TRUE(user.TakeTexts().join(u'|').contains("was not saved"));
    EXPECT_GT(sys::Disk().Info(PathOf(kPelang)).ValueOr({}).size, 2 * kBlock);

    const QString folder = Unpacked(archive);
    ExpectAsTheBooks(folder);
    EXPECT_THAT(Faults(folder), testing::IsEmpty());
}

// Many appends during the copy, and a change and a sale at the start of every catching up beside the
// writers: the hold reads what the last of those wrote, not what the copy missed, and the backup holds the
// books of its hold.
TEST_F(BooksBackup, AHoldReadsWhatWasWrittenDuringTheLastRound) {
    ASSERT_TRUE(StoreVersion(0, 1, 3));
    const qint64 unwritten = ReadFrozen("before.zip");
    const int line_length = table::DimensionsOfStart(Must(sys::ReadFile(PathOf(kTranEx))).left(32))
                                .value_or(table::Dimensions{})
                                .recordLength;
    ASSERT_GT(line_length, 0);
    // More than a round leaves to the hold: deleted lines, made beforehand outside the books and appended a
    // batch at a time, since one by one each would note its rewrite and lock its record.
    const int kLines = (3 << 19) / line_length;
    std::set<QString> books = {sys::JoinPath(Ret_Dir_DB(), kRewritesFile)};
    for (const QString& name : Tables())
        books.insert(sys::JoinPath(Ret_Dir_DB(), name));
    WatchedDisk disk;
    Reopen(); // through the watched disk
    const QString filler_path = sandbox.Path("FILLER.DBF");
    const Area filler("FILLER");
    ASSERT_TRUE(VOCreate(nullptr, filler_path, kTranEx->Fields()) &&
                VOOpen(filler_path, filler, {}, {}, true));
    ASSERT_OK(filler->Append());
    ASSERT_OK(filler->Delete());
    ASSERT_OK(filler->Commit());
    {
        // The file doubles through a second area of its own.
        const DeletedShown shown;
        const auto copies = Must(table::WorkArea::Open(filler_path));
        while (RecordCount(filler) < kLines) {
            qint64 wanted = kLines - RecordCount(filler);
            ASSERT_OK(filler->AppendFrom(*copies, [&] { return wanted-- > 0; }));
        }
    }
    // Each freeze begins a phase: the copy, then each round; written[phase] is what the writer wrote in it.
    int phase = 0, written_in = 0, held_in = 0;
    std::map<int, qint64> written;
    disk.SetWatch([&](const WatchedDisk::Event& event) {
        phase += IsHoldByte(event);
        if (event.call == WatchedDisk::Call::Write && books.contains(event.path))
            written[phase] += event.length;
        if (disk.IsFrozen() && !held_in && event.call == WatchedDisk::Call::Read)
            held_in = phase;
        if (event.call != WatchedDisk::Call::Read || disk.IsFrozen() || phase == written_in ||
            !books.contains(event.path))
            return;
        written_in = phase;
        // Through the books' own area: the copy holds the table open meanwhile.
        if (phase == 1) {
            const DeletedShown shown;
            ASSERT_OK(kTranEx->AppendFrom(*filler));
        }
        ASSERT_OK(kTranEx->Commit());
        VOGoto(kTransa, 1);
        EXPECT_TRUE(StoreVersion(1, phase + 1, 1 + phase % 3, ReopenSale(nullptr)));
        EXPECT_TRUE(StoreVersion(0, phase + 1, 2));
    });
    const QString archive = sys::JoinPath(Ret_Dir_Back(), "day.zip");
    ASSERT_TRUE(BackupBooks(nullptr, archive, Tables(), Ret_Dir_DB()));
    const qint64 frozen = disk.BytesReadFrozen();
    disk.SetWatch({});
    VOCloseArea(filler);
    ASSERT_GT(written[1], qint64{kLines} * line_length);
    // The hold's own freeze began a phase of its own.
    const qint64 last_round = written[held_in - 1];
    EXPECT_GT(last_round, 0);
    EXPECT_LE(frozen - unwritten, last_round);
    EXPECT_LT(frozen, written[1] / 16);
    const QString folder = Unpacked(archive);
    ExpectAsTheBooks(folder);
    EXPECT_THAT(Faults(folder), testing::IsEmpty());
}

/// Whether the write waited for lies within a unit, or outside any. Each on its own, since Windows gives a
/// test one second process.
class BarrierRound : public BooksBackup, public testing::WithParamInterface<bool> {};

// A write noted before a round's barrier, within a unit or outside any, ends before the round copies its
// record: the backup holds it, although nothing notes it again.
TEST_P(BarrierRound, CopiesWhatWasNotedBeforeItsBarrierOnceWritten) {
    const bool in_unit = GetParam();
    const RealWaits waits;
    Grow(kPelang, 3);
    OtherComputer writer([&](Channel& test) {
        test.Receive();
        WatchedDisk own_disk;
        bool paused = false;
        own_disk.SetWatch([&](const WatchedDisk::Event& event) {
            if (paused || event.call != WatchedDisk::Call::Write ||
                sys::FileNameOf(event.path) != kRewritesFile)
                return;
            paused = true;
            test.Send("noted");
            test.Receive();
        });
        std::optional<BooksHold> hold;
        if (in_unit)
            hold.emplace(nullptr);
        const auto area = Must(table::WorkArea::Open(PathOf(kPelang)));
        ASSERT_OK(area->GoTo(2));
        ASSERT_OK(area->LockRecord());
        ASSERT_OK(area->Put(u"NAMA", in_unit ? "Within" : "Outside"));
        ASSERT_OK(area->Commit());
        hold.reset();
        test.Send("written");
    });
    // The writer notes during the copy, and writes once the barrier waits for it or, without one, once
    // the round has read its record.
    WatchedDisk disk;
    bool started = false, released = false, barrier = false;
    std::map<qint64, int> tries;
    const auto release = [&] {
        released = true;
        writer.Send();
        EXPECT_EQ(writer.Receive(), "written");
    };
    disk.SetWatch([&](const WatchedDisk::Event& event) {
        const bool noting = event.offset == table::kLockBase && event.path.endsWith(kRewritesFile);
        if (event.call == WatchedDisk::Call::Unlock && (event.offset == kBooksHoldByte || noting))
            tries[event.offset] = 0;
        if (released || event.call == WatchedDisk::Call::Closed)
            return;
        if (!started && event.call == WatchedDisk::Call::Read && !event.path.contains("SNAPSHOT_")) {
            started = true;
            writer.Send();
            EXPECT_EQ(writer.Receive(), "noted");
        } else if (started && event.call == WatchedDisk::Call::Lock &&
                   event.kind == sys::LockKind::Exclusive && (event.offset == kBooksHoldByte || noting)) {
            barrier = true;
            if (++tries[event.offset] == 2)
                release();
        } else if (barrier && !disk.IsFrozen() && event.call == WatchedDisk::Call::Read &&
                   event.path == PathOf(kPelang) && event.offset > 0) {
            release();
        }
    });
    const QString archive = sys::JoinPath(Ret_Dir_Back(), QString("B%1.zip").arg(in_unit));
    ASSERT_TRUE(BackupBooks(nullptr, archive, Tables(), Ret_Dir_DB()));
    disk.SetWatch({});
    ExpectAsTheBooks(Unpacked(archive));
    EXPECT_TRUE(released);
    if (!released)
        release();
    ASSERT_TRUE(writer.Join());
}

INSTANTIATE_TEST_SUITE_P(AWrite, BarrierRound, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "WithinAUnit" : "OutsideAnyUnit");
});

/// Blanks the ID of the table's second record, which a repair then drops.
void BlankSecondID(const Area& table) {
    const QString path = Office::PathOf(table);
    const int id_length = OpenIn(Ret_Dir_DB(), table)->Fields().front().length;
    const table::Dimensions size = Must(table::ReadDimensions(path));
    const auto file = Must(sys::Disk().Open(path, {.access = sys::Access::ReadWrite}));
    Must(file->Write(size.headerLength + size.recordLength + 1, QByteArray(id_length, ' ')));
}

// A table replaced whole by a rename after the backup copied it and before its hold (a repair's clean copy,
// a pack's replacement, an upgrade's new structure): the backup holds it as it is then.
TEST_F(BooksBackup, HoldsATableReplacedAfterItsCopyAsItIsThen) {
    for (int sale = 0; sale < 3; ++sale)
        ASSERT_TRUE(StoreVersion(0, 1, 3));
    InitDatabase upgrade(nullptr);
    const auto upgraded = std::make_shared<InitDBTable>();
    const struct {
        const char* name;
        const Area& table;
        std::function<void()> before, replace;
    } cases[] = {
        {"a repair", kTranEx, [] { BlankSecondID(kTranEx); },
         [] {
             const QString path = PathOf(kTranEx);
             const TableFindings findings = ExamineTable(nullptr, path, DriverDimensions(path));
             EXPECT_TRUE(findings.needsSwap) << findings.status.toStdString();
             EXPECT_TRUE(SwapInCleanCopy(nullptr, path, findings.badRecords));
         }},
        // Blank records, which the pack drops, more than it packs in place, before one that it moves.
        {"a pack", kKasAwl,
         [] {
             Grow(kKasAwl, kMostRecordsPackedInPlace + 1);
             AddRecord(kKasAwl, {{"SECURI_ID", 1}, {"MU", "USD"}});
         },
         [] {
             ASSERT_TRUE(VOOpen(TableFileName(kKasAwl), kKasAwl, {}, Ret_Dir_DB(), false));
             EXPECT_TRUE(VOPackDB(kKasAwl, nullptr));
             VOCloseArea(kKasAwl);
         }},
        {"an upgrade", kTotTra,
         [&] {
             table::Structure fields = OpenIn(Ret_Dir_DB(), kTotTra)->Fields();
             fields.push_back({"EXTRA", table::FieldType::Character, 2});
             upgraded->FileName(TableFileName(kTotTra));
             upgraded->TableAlias(kTotTra.Alias());
             upgraded->TableStruct(fields);
         },
         [&] { EXPECT_TRUE(upgrade.DBChange(*upgraded, VORetFullPath(Ret_Dir_DB()))); }},
    };
    AddRecord(kTotTra, {{"MAUANG", "USD"}}); // for the upgrade to move
    CloseAllDB();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathOf(c.table);
        c.before();
        const QByteArray was = Must(sys::ReadFile(path));
        WatchedDisk disk;
        int freezes = 0;
        bool replaced = false;
        disk.SetWatch([&](const WatchedDisk::Event& event) {
            if (IsHoldByte(event))
                ++freezes;
            // The counters are copied last, long after the others.
            if (event.call != WatchedDisk::Call::Closed || freezes != 1 || replaced ||
                !event.path.contains("SNAPSHOT_") || sys::FileNameOf(event.path) != TableFileName(kTablID))
                return;
            replaced = true;
            c.replace();
        });
        const QString archive = sys::JoinPath(Ret_Dir_Back(), QString("%1.zip").arg(c.table.Alias()));
        ASSERT_TRUE(BackupBooks(nullptr, archive, Tables(), Ret_Dir_DB()));
        disk.SetWatch({});
        ASSERT_TRUE(replaced);
        const QByteArray is = Must(sys::ReadFile(path));
        EXPECT_NE(is, was);
        EXPECT_EQ(Must(sys::ReadFile(sys::JoinPath(Unpacked(archive), TableFileName(c.table)))), is);
        EXPECT_THAT(user.TakeTexts(), testing::IsEmpty());
    }
}

// The sales table, in whose locks a backup's own lie, is never replaced while a backup copies: the backup
// holds it open throughout, and a repair's swap meanwhile is refused with a box.
TEST_F(BooksBackup, NoRepairSwapsTheSalesTableInWhileABackupCopies) {
    for (int sale = 0; sale < 3; ++sale)
        ASSERT_TRUE(StoreVersion(0, 1, 3));
    CloseAllDB();
    BlankSecondID(kTransa);
    const QString path = PathOf(kTransa);
    const TableFindings findings = ExamineTable(nullptr, path, DriverDimensions(path));
    ASSERT_TRUE(findings.needsSwap) << findings.status.toStdString();
    const QByteArray was = Must(sys::ReadFile(path));
    WatchedDisk disk;
    bool tried = false;
    disk.SetWatch([&](const WatchedDisk::Event& event) {
        if (event.call != WatchedDisk::Call::Closed || tried || !event.path.contains("SNAPSHOT_") ||
            sys::FileNameOf(event.path) != TableFileName(kTablID))
            return;
        tried = true;
        EXPECT_FALSE(SwapInCleanCopy(nullptr, path, findings.badRecords));
    });
    const QString archive = sys::JoinPath(Ret_Dir_Back(), "day.zip");
    ASSERT_TRUE(BackupBooks(nullptr, archive, Tables(), Ret_Dir_DB()));
    disk.SetWatch({});
    ASSERT_TRUE(tried);
    EXPECT_THAT(user.TakeTexts().join(u'|').toStdString(), testing::HasSubstr("is not replaced"));
    EXPECT_EQ(Must(sys::ReadFile(path)), was);
    EXPECT_EQ(Must(sys::ReadFile(sys::JoinPath(Unpacked(archive), TableFileName(kTransa)))), was);
}

// A customer added while the backup holds the books, just after it read the counters: its record is not in
// the backup either, since the counters are brought up to date last, wherever the list has them.
TEST_F(BooksBackup, NoCustomerOfTheBackupHasAnIDBeyondItsCounter) {
    AddCustomer("Ani");
    WatchedDisk disk;
    bool added = false;
    disk.SetWatch([&](const WatchedDisk::Event& event) {
        if (event.call == WatchedDisk::Call::Read && disk.IsFrozen() && !added &&
            event.path == PathOf(kTablID)) {
            added = true;
            AddCustomer("Budi");
        }
    });
    // The counters first, as a folder's list has them where they were made before the other tables.
    QStringList tables = Tables();
    const auto counters_at = std::ranges::find_if(tables, [](const QString& name) {
        return name.compare(TableFileName(kTablID), Qt::CaseInsensitive) == 0;
    });
    ASSERT_NE(counters_at, tables.end());
    std::rotate(tables.begin(), counters_at, counters_at + 1);
    const QString archive = sys::JoinPath(Ret_Dir_Back(), "day.zip");
    ASSERT_TRUE(BackupBooks(nullptr, archive, tables, Ret_Dir_DB()));
    disk.SetWatch({});
    EXPECT_TRUE(added);
    const QString folder = Unpacked(archive);
    const auto customers = OpenIn(folder, kPelang), counters = OpenIn(folder, kTablID);
    const Area copied(*customers);
    qint64 highest = 0;
    for (table::RecNo record = 1; record <= RecordCount(copied); ++record) {
        VOGoto(copied, record, true);
        highest = std::max(highest, copied.Number("ID").ToInt64());
    }
    EXPECT_GE(highest, 1);
    EXPECT_LE(highest, TableIDGetEx(nullptr, Counter::Customer, Area(*counters)));
}

// Another computer's change is stopped while the backup waits for its hold, with its journal written after
// the copy: the backup has that journal, and its restore puts the sale back whole. The change goes on when a
// freeze first waits for it: the first round's, or, where that round gives up waiting, the last freeze, which
// alone lists the journals.
class StoppedChange : public BooksBackup, public testing::WithParamInterface<int> {};

TEST_P(StoppedChange, IsInTheBackupThatWaitedForItsHold) {
    const RealWaits waits;
    ASSERT_TRUE(StoreVersion(0, 1, 3));
    OtherComputer seller([&](Channel& test) {
        VOGoto(kTransa, 1);
        ASSERT_TRUE(CheckRLock(kTransa, nullptr));
        test.Receive(); // the backup copies
        const BooksHold hold(nullptr);
        test.Send("held");
        test.Receive(); // the backup waits for the hold
        ChangeWhole(nullptr, 1, {}, [&] {
            VOFieldPut(kTransa, "CATATAN", "2/3");
            VOCommitDB(kTransa);
            test.Send("half");
            test.Receive();
        });
    });
    WatchedDisk disk;
    bool copying = false, killed = false;
    int freezes = 0;
    disk.SetWatch([&](const WatchedDisk::Event& event) {
        if (event.call == WatchedDisk::Call::Closed && event.path.contains("SNAPSHOT_") && !copying) {
            copying = true;
            seller.Send();
            EXPECT_EQ(seller.Receive(), "held");
        } else if (copying && !killed && IsHoldByte(event, kBooksPendingByte) && ++freezes == GetParam()) {
            killed = true;
            seller.Send();
            EXPECT_EQ(seller.Receive(), "half");
            seller.Kill();
        }
    });
    const QString archive = sys::JoinPath(Ret_Dir_Back(), "day.zip");
    ASSERT_TRUE(BackupBooks(nullptr, archive, Tables(), Ret_Dir_DB()));
    disk.SetWatch({});
    ASSERT_TRUE(killed);
    EXPECT_THAT(*sys::ListArchive(archive), testing::Contains("CHANGE_1.JNL"));
    const QString folder = Unpacked(archive);
    StartOn(folder);
    EXPECT_TRUE(user.TakeTexts().join(u'|').contains("was not saved"));
    CloseAllDB();
    EXPECT_THAT(Faults(folder), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(AtTheFirstRoundOrTheLastFreeze, StoppedChange, testing::Values(1, 2));

// Another computer's change is on the disk and retires its journal while a backup begins: the backup waits
// for it, and its restore keeps the change.
TEST_F(BooksBackup, KeepsAChangeWhoseJournalIsBeingRetired) {
    const RealWaits waits;
    ASSERT_TRUE(StoreVersion(0, 1, 3));
    OtherComputer seller([&](Channel& test) {
        bool retiring = false;
        const HookedDisk hooked([&](HookedDisk::Call call, const QString& path) {
            if ((call == HookedDisk::Call::Rename || call == HookedDisk::Call::Remove) &&
                path.endsWith(".JNL") && !std::exchange(retiring, true)) {
                test.Send("retiring");
                test.Receive(); // the backup waits
            }
            return Status();
        });
        VOGoto(kTransa, 1);
        ASSERT_TRUE(CheckRLock(kTransa, nullptr));
        EXPECT_TRUE(ChangeWhole(nullptr, 1, {}, [] {
            VOFieldPut(kTransa, "PEL_NAMA", "Budi");
            VOCommitDB(kTransa);
        }));
        test.Receive();
    });
    ASSERT_EQ(seller.Receive(), "retiring");
    bool waited = false;
    WatchedDisk disk(GoOnOnceAFreezeWaits(seller, waited));
    const QString archive = sys::JoinPath(Ret_Dir_Back(), "day.zip");
    ASSERT_TRUE(BackupBooks(nullptr, archive, Tables(), Ret_Dir_DB()));
    disk.SetWatch({});
    EXPECT_TRUE(waited);
    seller.Send();
    ASSERT_TRUE(seller.Join());
    StartOn(Unpacked(archive));
    VOGoto(kTransa, 1);
    EXPECT_EQ(kTransa.Text("PEL_NAMA").trimmed(), "Budi");
    EXPECT_THAT(user.TakeTexts(), testing::IsEmpty());
}

// A change on another computer that wrote before the backup began, and so noted nothing, ends before the
// backup reads the books: its later writes are in the copy too.
TEST_F(BooksBackup, ABackupBeginsOnlyOnceTheUnitsUnderWayHaveEnded) {
    const RealWaits waits;
    ASSERT_TRUE(StoreVersion(0, 1, 3));
    OtherComputer seller([&](Channel& test) {
        VOGoto(kTransa, 1);
        const std::vector<ExchangeLine> lines = ReopenSale(nullptr);
        const std::vector<table::RecNo> records = {lines[0].record, lines[1].record, lines[2].record};
        EXPECT_TRUE(ChangeWhole(nullptr, 1, records, [&] {
            VOFieldPut(kTransa, "CATATAN", "1/2");
            VOCommitDB(kTransa);
            test.Send("half");
            test.Receive(); // the backup waits
            VOGoto(kTranEx, records[2], true);
            DBDeleteMark(kTranEx);
            VOCommitDB(kTranEx);
        }));
        test.Receive();
    });
    ASSERT_EQ(seller.Receive(), "half");
    bool waited = false;
    WatchedDisk disk(GoOnOnceAFreezeWaits(seller, waited));
    const QString archive = sys::JoinPath(Ret_Dir_Back(), "day.zip");
    ASSERT_TRUE(BackupBooks(nullptr, archive, Tables(), Ret_Dir_DB()));
    disk.SetWatch({});
    EXPECT_TRUE(waited);
    seller.Send();
    ASSERT_TRUE(seller.Join());
    EXPECT_THAT(Faults(Unpacked(archive)), testing::IsEmpty());
}

// Writers of two computers whose units overlap, each taking the hold again as soon as it let go, keep no
// backup out: the pending byte is theirs only on their way in.
TEST_F(BooksBackup, WritersTakingTurnsKeepNoBackupOut) {
    const RealWaits waits;
    const QString stop = Ret_Dir("stop");
    OtherComputer writer([&](Channel& test) {
        test.Send();
        while (!sys::IsFile(stop)) {
            const BooksHold hold(nullptr);
            EXPECT_TRUE(hold);
            QThread::msleep(40);
        }
    });
    writer.Receive();
    QThread::msleep(20);
    std::atomic<bool> done = false, frozen = false;
    std::thread backup([&] {
        frozen = bool(BooksFreeze::Take(Ret_Dir_DB()));
        done = true;
    });
    while (!done) {
        const BooksHold hold(nullptr);
        EXPECT_TRUE(hold);
        QThread::msleep(40);
    }
    backup.join();
    Must(sys::ReplaceFile(stop, "stop"));
    ASSERT_TRUE(writer.Join());
    EXPECT_TRUE(frozen);
    EXPECT_THAT(user.TakeTexts(), testing::IsEmpty());
}

// A lone hold file goes when nothing holds it, and stays while a backup that has not made its folder yet
// does.
TEST_F(BooksBackup, ALoneHeldFileGoesOnlyWhenNothingHoldsIt) {
    Must(sys::MakeFolders(Ret_Dir_Back()));
    const QString stale = sys::JoinPath(Ret_Dir_Back(), "SNAPSHOT_STALE.HELD"),
                  running = sys::JoinPath(Ret_Dir_Back(), "SNAPSHOT_RUNNING.HELD");
    Must(sys::ReplaceFile(stale, ""));
    SecondProcess other([&](Channel& test) {
        const auto held = sys::Disk().Open(
            running, {sys::Access::ReadWrite, sys::Share::Exclusive, sys::Creation::MustBeNew});
        EXPECT_TRUE(held);
        test.Send();
        test.Receive();
    });
    other.Receive();
    RemoveStoppedSnapshots();
    EXPECT_FALSE(sys::IsFile(stale));
    EXPECT_TRUE(sys::IsFile(running));
    other.Send();
    ASSERT_TRUE(other.Join());
}

// Books without a sales table back up as they are.
TEST_F(BooksBackup, ABackupOfBooksWithoutSalesSucceeds) {
    VOCloseArea(kTransa);
    Must(sys::Disk().Remove(PathOf(kTransa)));
    const QString archive = sys::JoinPath(Ret_Dir_Back(), "day.zip");
    ASSERT_TRUE(BackupBooks(nullptr, archive, Tables(), Ret_Dir_DB()));
    EXPECT_THAT(*sys::ListArchive(archive), testing::Contains(TableFileName(kTablID)));
    EXPECT_THAT(user.TakeTexts(), testing::IsEmpty());
}

} // namespace
