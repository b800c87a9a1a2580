#include "counter/transaction_store.h"

#include <gmock/gmock.h>

#include "counter/daily_backup.h"
#include "counter/start_up.h"
#include "data/db_kontro.h"
#include "data/db_server.h"
#include "data/index_creation.h"
#include "data/init_database.h"
#include "data/progress_view.h"
#include "data/sale_journal.h"
#include "data/shared_tables.h"
#include "data/table_structure.h"
#include "data/tables.h"
#include "foundation/directories.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "maintenance/old_data.h"
#include "maintenance/pack.h"
#include "maintenance/table_repair.h"
#include "maintenance/win_hapus_data.h"
#include "platform/system/files.h"
#include "platform/table/aliases.h"
#include "platform/table/bytes.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/hooked_disk.h"
#include "tests/data/support/office.h"
#include "tests/foundation/support/boxes_while_held.h"
#include "tests/maintenance/support/restore_workers.h"
#include "tests/platform/system/support/independent_readers.h"

namespace {

using testing::HasSubstr;

const std::vector<ExchangeLine> kThreeLines = {{"USD", 100, 15000, "IDR", 1'500'000},
                                               {"JPY", 5000, 10500, "IDR", 525'000, "100 JPY > IDR"},
                                               {"IDR", 1'150'000, 11500, "SGD", 100}};

bool Store(const std::vector<ExchangeLine>& lines, int record = 0, const QString& note = "note") {
    BASPelanggan customer;
    customer.Reset();
    customer.FieldPut("NAMA", "Sari");
    return StoreSale(nullptr, {record, customer, note, lines});
}

QString Fields(const Area& area, const QStringList& names) {
    QStringList values;
    for (const QString& name : names)
        values << VOFieldGet(area, name).ToText().trimmed();
    return values.join('|');
}

/// One text for each sale in the books: its header's main fields, then the amounts of its lines.
QStringList Books() {
    QStringList sales;
    VOSetOrder(kTransa, "ID");
    for (VOGoTop(kTransa); !kTransa->Eof(); VOSkip(kTransa)) {
        QString sale = Fields(kTransa, {"PEL_NAMA", "CATATAN", "MU_DARI_02", "MU_KE_01", "JAM_INPUT"}) + "|" +
                       kTransa.Number("MU_KEN01").ToString();
        for (const ExchangeLine& line : ReopenSale(nullptr))
            sale += " " + line.mu_dari_n.ToString();
        sales << sale;
    }
    TableUnlockAll();
    return sales;
}

const QString kWholeSale = "Sari|note|JPY|IDR|10:30:00|875000.00 100.00 5000.00 1150000.00";

/// Every record of both tables that is not deleted, byte for byte.
QStringList Records() {
    QStringList records;
    for (const Area& table : {kTransa, kTranEx}) {
        Must(table->SetOrder(0));
        for (VOGoTop(table); !table->Eof(); VOSkip(table))
            records << QString::number(table->Record()) + ":" +
                           QString::fromLatin1(ImageOf(table, false).fields);
    }
    return records;
}

/// Records, and the books as the tags show them.
QStringList Snapshot() {
    QStringList snapshot = Records() << Books();
    VOSetOrder(kTransa, "CATATAN");
    for (VOGoTop(kTransa); !kTransa->Eof(); VOSkip(kTransa))
        snapshot << "by note: " + Fields(kTransa, {"ID", "CATATAN"});
    return snapshot;
}

/// The first sale reopened, with one line changed, one removed and one added.
std::vector<ExchangeLine> ChangedLines() {
    VOGoto(kTransa, 1);
    std::vector<ExchangeLine> lines = ReopenSale(nullptr);
    lines[0].mu_dari_n = 200;
    lines[1].hapus = true;
    lines.push_back({"USD", 10, 15000, "IDR", 150'000});
    return lines;
}

// The changes of the reopened first sale.

bool ChangeThreeLinesAndNote(const std::vector<ExchangeLine>& lines) {
    return Store(lines, 1, "changed");
}

bool Cancel(const std::vector<ExchangeLine>&) {
    VOGoto(kTransa, 1);
    return CancelSale(nullptr, "wrong rate");
}

QStringList Journals() {
    QStringList names;
    for (const sys::FileInfo& entry : sys::FindFiles(JournalMask()))
        names << entry.name;
    return names;
}

using TransactionStore = OfficeTest;

TEST_F(TransactionStore, NewSaleTakesTheDateInUseAndLeavesNoLock) {
    DBKontroGet().dAktif = Date(2024, 3, 14);
    ASSERT_TRUE(Store(kThreeLines));

    EXPECT_EQ(kTransa.Int("ID"), 1);
    EXPECT_EQ(kTransa.Day("TANGGAL"), Date(2024, 3, 14));
    EXPECT_EQ(kTransa.Day("TGL_INPUT"), Date(2024, 3, 15));
    EXPECT_EQ(Fields(kTransa, {"PUKUL", "PEL_BANGSA", "MU_DARI_01", "MU_DARI_03", "MU_KE_02", "DBF_VLD"}),
              "10:30:00|Indonesia|USD||SGD|MTST");
    EXPECT_EQ(kTransa.Number("MU_DARIN02"), 5000);
    EXPECT_TRUE(kTransa->LockedRecords().empty() && kTranEx->LockedRecords().empty());

    std::vector<ExchangeLine> expected = kThreeLines;
    for (int record = 1; ExchangeLine & line : expected)
        line.record = record++;
    EXPECT_EQ(ReopenSale(nullptr), expected);
}

// Reopening a sale that another computer holds past the wait asks, with nothing locked, whether to wait
// again: No leaves it unopened and the program running; Yes, once the other lets go, opens it.
TEST_F(TransactionStore, ReopeningASaleHeldElsewhereAsksWithNothingLocked) {
    ASSERT_TRUE(Store(kThreeLines));
    ASSERT_TRUE(Store({{"USD", 2, 15000, "IDR", 30000}})); // a stopped writer's
    const auto nothing_locked = [] {
        return kTransa->LockedRecords().empty() && kTranEx->LockedRecords().empty();
    };
    // Whether a third computer may lock each record of the sale but the one that `held` holds.
    const auto lockable_elsewhere = [](const Area& held) {
        const std::vector<std::pair<Area, std::vector<table::RecNo>>> sale = {{kTransa, {1}},
                                                                              {kTranEx, {1, 2, 3}}};
        for (const auto& [area, records] : sale) {
            auto third = Must(table::WorkArea::Open(PathOf(area)));
            for (const table::RecNo record : records) {
                if ((area.Alias() != held.Alias() || record != 1) &&
                    (!third->GoTo(record) || !third->LockRecord()))
                    return false;
            }
        }
        return true;
    };
    for (const Area& table : {kTransa, kTranEx}) {
        SCOPED_TRACE(table.Alias().toStdString());
        auto other = Must(table::WorkArea::Open(PathOf(table)));
        ASSERT_OK(other->GoTo(1));
        ASSERT_OK(other->LockRecord());
        bool unlocked_at_box = false;
        user.onBox = [&](const Box&) { unlocked_at_box = nothing_locked() && lockable_elsewhere(table); };
        user.Answer(Reply::No);
        VOGoto(kTransa, 1);
        EXPECT_FALSE(ReopenSaleOrAsk(nullptr));
        EXPECT_TRUE(unlocked_at_box);
        EXPECT_TRUE(nothing_locked());
        EXPECT_EQ(kTransa->Record(), 1);
        EXPECT_THAT(user.TakeTexts().join(u'|').toStdString(), HasSubstr("Wait again ?"));

        // Another computer stopped in a write of that table keeps a read between the tries out: No leaves
        // the sale unopened with nothing locked and the program running.
        std::unique_ptr<sys::File> latch;
        user.onBox = {};
        user.onWait = [&] {
            if (!latch)
                latch = StoppedWritersLatch(table);
        };
        user.Answer(Reply::No);
        VOGoto(kTransa, 1);
        EXPECT_FALSE(ReopenSaleOrAsk(nullptr));
        EXPECT_TRUE(nothing_locked());
        EXPECT_THAT(user.TakeTexts(), testing::ElementsAre(Holds("If not, this transaction is not opened.")));
        user.onWait = {};
        latch.reset();

        // With the lines held, another computer stopped in a write of the headers by the time No is given
        // keeps the return to the header out: No again leaves the sale unopened and the program running.
        if (table.Alias() == kTranEx.Alias()) {
            std::unique_ptr<sys::File> latch;
            user.onBox = [&](const Box&) {
                if (!latch)
                    latch = StoppedWritersLatch(kTransa);
            };
            user.Answer(Reply::No, 2);
            EXPECT_FALSE(ReopenSaleOrAsk(nullptr));
            EXPECT_TRUE(nothing_locked());
            EXPECT_THAT(user.TakeTexts(),
                        testing::ElementsAre(Holds("Wait again ?"),
                                             Holds("If not, this transaction is not opened.")));
            latch.reset();
            VOGoto(kTransa, 1);
        }

        user.onBox = [&](const Box&) { other.reset(); };
        user.Answer(Reply::Yes);
        const auto lines = ReopenSaleOrAsk(nullptr);
        ASSERT_TRUE(lines);
        EXPECT_EQ(lines->size(), 3u);
        user.onBox = {};
        user.TakeTexts();
        TableUnlockAll();
    }
}

// Another computer stopped in a write keeps a sale's header or its lines out. No leaves the counter as it
// was: the sale asked for unopened, a change not stored, with nothing written, and the shown sale's locks
// alone held.
TEST_F(TransactionStore, ASaleKeptOutByAnotherComputerIsNeitherOpenedNorChangedOnNo) {
    // The first records are the stopped writer's.
    ASSERT_TRUE(Store({{"USD", 2, 15000, "IDR", 30000}}, 0, "first"));
    ASSERT_TRUE(Store(kThreeLines));
    ASSERT_TRUE(Store({{"USD", 1, 15000, "IDR", 15000}}, 0, "shown"));
    std::ignore = Snapshot(); // a sale opened carries its locker's name
    const QStringList books = Snapshot();
    using Records = std::vector<table::RecNo>;
    for (const Area& table : {kTransa, kTranEx}) {
        SCOPED_TRACE(table.Alias().toStdString());
        VOGoto(kTransa, 3);
        ASSERT_EQ(ReopenSale(nullptr).size(), 1u);
        VOGoto(kTransa, 2);
        std::optional<std::vector<ExchangeLine>> opened = std::vector<ExchangeLine>();
        EXPECT_THAT(RefusedWhileKeptOut(table, [&] { opened = ReopenSaleOrAsk(nullptr); }),
                    testing::ElementsAre(Holds("Try again? If not, this transaction is not opened.")));
        EXPECT_FALSE(opened);
        EXPECT_EQ(kTransa->Record(), 2);
        EXPECT_EQ(kTransa->LockedRecords(), Records{3});
        EXPECT_EQ(kTranEx->LockedRecords(), Records{5});

        std::vector<ExchangeLine> changed = ReopenSale(nullptr);
        ASSERT_EQ(changed.size(), 3u);
        changed[0].mu_dari_n = 200;
        changed.push_back({"USD", 10, 15000, "IDR", 150'000});
        bool stored = true;
        EXPECT_THAT(RefusedWhileKeptOut(table, [&] { stored = Store(changed, 2, "changed"); }),
                    testing::ElementsAre(
                        Holds("Try again? If not, this transaction is not saved and stays on the screen.")));
        EXPECT_FALSE(stored);
        EXPECT_EQ(kTransa->LockedRecords(), Records{2});
        TableUnlockAll();
        EXPECT_EQ(Snapshot(), books);
        EXPECT_TRUE(Journals().isEmpty());
    }
}

/// A way the sales table is packed: its name, how many sales stand before the refused ones, and the pack,
/// with the tables open alone.
struct SalesPack {
    const char* name;
    int sales;
    bool (*pack)();
};

class ARefusedSale : public TransactionStore, public testing::WithParamInterface<SalesPack> {};

/// Copies of the one sale that the books hold, up to `count` sales, appended a batch at a time through a
/// second table: one by one, ten thousand sales would take most of the test. The tables are then shared
/// again.
void CopyTheSale(int count) {
    if (count <= 1)
        return;
    DBSharedOpen(nullptr, false);
    const QString path = sys::JoinPath(sys::FolderOf(Ret_Dir_DB()), "COPIES.DBF");
    const Area copies("COPIES");
    ASSERT_TRUE(VOCreate(nullptr, path, kTransa->Fields()) && VOOpen(path, copies, {}, {}, false));
    const auto sale = [] { return !kTransa->IsDeleted(); };
    ASSERT_OK(copies->AppendFrom(*kTransa, sale));
    for (qint64 sales = 1; sales < count;) {
        qint64 wanted = count - sales;
        ASSERT_OK(kTransa->AppendFrom(*copies, [&] { return wanted-- > 0; }));
        sales = count - std::max<qint64>(wanted, 0);
        ASSERT_OK(copies->Zap());
        ASSERT_OK(copies->AppendFrom(*kTransa, sale));
    }
    VOCloseArea(copies);
    ASSERT_OK(kTransa->Commit());
    Office::Reopen();
}

// Each refusal of a new sale asks, and No leaves its header deleted: no other reader of the file sees a blank
// sale, and no pack keeps one, in place, made anew for a large table or the clearing's.
TEST_P(ARefusedSale, LeavesNoHeaderThatCounts) {
    bool refusing = false;
    const HookedDisk disk([&](HookedDisk::Call call, const QString& path) -> Status {
        if (!refusing || call != HookedDisk::Call::Lock || path != PathOf(kTransa))
            return {};
        return Failure{Failure::InUse, "The file is in use", path};
    });
    Office::Reopen(); // through the hooked disk
    ASSERT_TRUE(Store(kThreeLines));
    const auto held_elsewhere = [](const Area& table, std::function<Status(table::WorkArea&)> hold) {
        return [&table, hold]() -> std::shared_ptr<void> {
            auto other = Must(table::WorkArea::Open(PathOf(table)));
            EXPECT_OK(hold(*other));
            return std::shared_ptr<table::WorkArea>(std::move(other));
        };
    };
    const struct {
        const char* name;
        std::function<std::shared_ptr<void>()> obstacle;
        const char* asked;
    } cases[] = {
        {"the header's append",
         [&] {
             refusing = true;
             return std::shared_ptr<bool>(&refusing, [](bool* held) { *held = false; });
         },
         "file M_TRANSA.DBF !\nAnother computer is using it. Try again ?"},
        {"the counter",
         held_elsewhere(kTablID,
                        [](table::WorkArea& other) {
                            return other.GoTo(int(Counter::Transaction)) ? other.LockRecord() : Status();
                        }),
         "Alias : M_TABLID, Recno : 3, record locked !\n\nAnother computer is using it. Wait again ?"},
        {"the lines' append",
         held_elsewhere(kTranEx, [](table::WorkArea& other) { return other.LockFile(); }),
         "file M_TRANEX.DBF !\nAnother computer is using it. Try again ?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<void> obstacle = c.obstacle();
        user.Answer(Reply::No);
        EXPECT_FALSE(Store(kThreeLines));
        const QStringList asked = user.TakeTexts();
        EXPECT_EQ(asked.size(), 1);
        EXPECT_THAT(asked.join(u'|').toStdString(),
                    HasSubstr(std::string(c.asked) + "\nIf not, this transaction is not saved"));
    }

    const DbfContent file = ReadWithDbfread(PathOf(kTransa));
    EXPECT_EQ(file.records.size(), 1u);
    EXPECT_EQ(file.records.front()["DBF_VLD"], kAppendMark);
    EXPECT_EQ(file.deleted.size(), 2u) << "the append refused left no record";
    CopyTheSale(GetParam().sales);
    DBKontroOpen(false);
    DBSharedOpen(nullptr, false);
    ASSERT_TRUE(GetParam().pack());
    EXPECT_EQ(RecordCount(kTransa), GetParam().sales);
    const DbfContent packed = ReadWithDbfread(PathOf(kTransa));
    EXPECT_EQ(packed.deleted.size(), 0u);
    EXPECT_EQ(packed.Column("DBF_VLD").count(kAppendMark), GetParam().sales);
}

INSTANTIATE_TEST_SUITE_P(TransactionStore, ARefusedSale,
                         testing::Values(SalesPack{"InPlace", 1, [] { return VOPackDB(kTransa, nullptr); }},
                                         SalesPack{"MadeAnew", kMostRecordsPackedInPlace,
                                                   [] { return VOPackDB(kTransa, nullptr); }},
                                         SalesPack{"ByTheClearing", 1,
                                                   [] {
                                                       ProgressView unseen;
                                                       return ClearOldData(nullptr, Date(2024, 2, 1), unseen);
                                                   }}),
                         [](const testing::TestParamInfo<SalesPack>& row) {
                             return std::string(row.param.name);
                         });

// Another computer stopped in a write of the ID counter keeps a new sale's draw out (its latch held shared,
// so that reading goes on). Within the books hold nothing asks: the sale lets go of it and of the counter,
// then asks, and No leaves the sale on the counter with the books as they were and no other computer waiting
// for this one; Yes, once the other has gone on, stores it with the next ID.
TEST_F(TransactionStore, ASaleKeptOutOfTheCounterAsksAndLetsGoOfIt) {
    ASSERT_TRUE(Store(kThreeLines));
    const QStringList before = Records();
    auto latch = Must(sys::Disk().Open(PathOf(kTablID), {.access = sys::Access::ReadWrite}));
    ASSERT_OK(latch->Lock(table::kLockBase, 1, sys::LockKind::Shared, sys::Wait::No));
    const int boxes_while_held = BoxesWhileHeld();

    user.Answer(Reply::No);
    EXPECT_FALSE(Store(kThreeLines));
    const QStringList asked = user.TakeTexts();
    ASSERT_EQ(asked.size(), 1) << asked.join("|").toStdString();
    EXPECT_THAT(asked[0].toStdString(),
                testing::AllOf(HasSubstr("M_TABLID"), HasSubstr("If not, this transaction is not saved")));
    EXPECT_TRUE(kTablID->LockedRecords().empty());
    {
        auto other = Must(table::WorkArea::Open(PathOf(kTablID)));
        ASSERT_OK(other->GoTo(int(Counter::Transaction)));
        EXPECT_OK(other->LockRecord());
    }
    EXPECT_EQ(Records(), before);

    user.onBox = [&](const Box&) { latch.reset(); };
    user.Answer(Reply::Yes);
    EXPECT_TRUE(Store(kThreeLines));
    user.onBox = {};
    EXPECT_EQ(user.TakeTexts().size(), 1u);
    EXPECT_EQ(kTransa.Int("ID"), 2);
    EXPECT_TRUE(kTablID->LockedRecords().empty());
    EXPECT_EQ(BoxesWhileHeld(), boxes_while_held);
}

/// How many records of the books stand under the ID 0: headers that count, and lines not deleted.
int UnderIDZero() {
    int count = 0;
    for (table::RecNo record = 1; record <= RecordCount(kTransa); ++record) {
        VOGoto(kTransa, record, true);
        count += !kTransa->IsDeleted() && kTransa.Text("DBF_VLD") == kAppendMark && kTransa.Int("ID") == 0;
    }
    for (table::RecNo record = 1; record <= RecordCount(kTranEx); ++record) {
        VOGoto(kTranEx, record, true);
        count += !kTranEx->IsDeleted() && kTranEx.Int("TRANSA_ID") == 0;
    }
    return count;
}

// A damaged ID counter that would give the ID 0 stores nothing under it, for a new sale or for a change of a
// header that has no ID: the sale stays on the counter, a box names the counter, and the counter is left for
// a supervisor to see. Once it is set right the sale is stored under the next ID.
TEST_F(TransactionStore, NothingIsStoredUnderTheIDZero) {
    ASSERT_TRUE(Store(kThreeLines));
    const struct {
        const char* name;
        std::function<void()> before;
        std::function<bool()> save;
        bool asks; ///< whether the box asks to try again
    } cases[] = {
        {"a new sale", [] {}, [] { return Store(kThreeLines); }, true},
        // The box of a window's code lets go of the hold while the sale waits for the counter: the counter's
        // box then comes as it would outside a hold, and is the only one.
        {"a new sale whose hold a window's box let go",
         [&] {
             auto counter = Must(table::WorkArea::Open(PathOf(kTablID)));
             EXPECT_OK(counter->GoTo(int(Counter::Transaction)));
             EXPECT_OK(counter->LockRecord());
             user.onWait = [&, held = std::shared_ptr<table::WorkArea>(std::move(counter))]() mutable {
                 if (std::exchange(held, nullptr)) {
                     ExpectBoxesWhileHeld(1);
                     BoxInfo(nullptr, "Timer", "A window's message");
                 }
             };
         },
         [] { return Store(kThreeLines); }, false},
        {"a change of a header with no ID",
         [] {
             VOGoto(kTransa, 1);
             EXPECT_TRUE(CheckRLock(kTransa, nullptr));
             VOFieldPut(kTransa, "ID", 0);
             VOCommitDB(kTransa);
             TableUnlockAll();
         },
         [] {
             VOGoto(kTransa, 1);
             return Store(kThreeLines, 1, "changed");
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 last = TableIDGet(nullptr, Counter::Transaction);
        ASSERT_TRUE(TableIDUpdate(nullptr, Counter::Transaction, -1));
        c.before();
        const int under_zero = UnderIDZero();
        if (c.asks)
            user.Answer(Reply::No);
        EXPECT_FALSE(c.save());
        user.onWait = {};
        TableUnlockAll();
        QStringList told = user.TakeTexts();
        told.removeAll("A window's message");
        EXPECT_THAT(told, testing::ElementsAre(testing::AllOf(
                              Holds("The ID counter M_TRANSA in M_TABLID is damaged: it holds -1"),
                              Holds(c.asks ? "this transaction is not saved" : ""))));
        EXPECT_EQ(UnderIDZero(), under_zero);
        EXPECT_EQ(TableIDGet(nullptr, Counter::Transaction), -1);
        EXPECT_TRUE(kTablID->LockedRecords().empty());
        ASSERT_TRUE(TableIDUpdate(nullptr, Counter::Transaction, last));
        EXPECT_TRUE(c.save()) << user.TakeTexts().join(u'|').toStdString();
        EXPECT_EQ(kTransa.Int("ID"), last + 1);
        TableUnlockAll();
    }
}

TEST_F(TransactionStore, HeaderKeepsFiveTotalsOfASide) {
    std::vector<ExchangeLine> lines;
    for (const char* code : {"USD", "SGD", "MYR", "JPY", "EUR", "KRW"})
        lines.push_back({code, 1, 10, "IDR", 10});
    ASSERT_TRUE(Store(lines));

    EXPECT_EQ(kTransa.Text("MU_DARI_05"), "EUR");
    EXPECT_EQ(kTransa.Number("MU_KEN01"), 60);
    EXPECT_EQ(ReopenSale(nullptr).size(), 6u);
}

TEST_F(TransactionStore, ChangeRewritesTheSameRecords) {
    ASSERT_TRUE(Store(kThreeLines));
    std::vector<ExchangeLine> lines = ReopenSale(nullptr);
    lines[1].hapus = true;
    lines.push_back({"USD", 10, 15000, "IDR", 150'000});
    DBKontroGet().dAktif = Date(2024, 3, 12);
    ASSERT_TRUE(Store(lines, 1, "changed"));

    EXPECT_EQ(kTransa.Day("TANGGAL"), Date(2024, 3, 15));
    EXPECT_EQ(kTransa.Int("UBAH_OLEH"), UserActiveGet());
    EXPECT_EQ(Books(), QStringList("Sari|changed||IDR|10:30:00|500000.00 100.00 1150000.00 10.00"));
    VOGoto(kTranEx, 2);
    EXPECT_TRUE(kTranEx->IsDeleted() && IsSoftDeleted(kTranEx));
}

TEST_F(TransactionStore, RefusedLockEndsTheSaveBeforeItsFirstWrite) {
    ASSERT_TRUE(Store(kThreeLines));
    std::vector<ExchangeLine> lines = ReopenSale(nullptr);
    lines[0].hapus = true;
    TableUnlockAll();
    {
        const auto other = Must(table::WorkArea::Open(PathOf(kTranEx)));
        ASSERT_OK(other->GoTo(3));
        ASSERT_OK(other->LockRecord());

        EXPECT_FALSE(Store(lines, 1, "changed"));
        EXPECT_THAT(user.LastText().toStdString(), HasSubstr("record locked"));
    }
    EXPECT_EQ(Books(), QStringList(kWholeSale));
}

TEST_F(TransactionStore, TotalMustFitTheHeader) {
    std::vector<ExchangeLine> lines = {{"USD", 1, 1, "IDR", 99'999'999'999.99_d}};
    EXPECT_EQ(SaleFault(lines), "");
    lines.push_back({"USD", 1, 1, "IDR", 0.01_d});
    EXPECT_THAT(SaleFault(lines).toStdString(), HasSubstr("The IDR total is too large"));
    EXPECT_EQ(SaleFault({}), "No transaction !");
}

struct Mishap {
    bool dies, cuts_power;
    FaultyDisk::Tear tear;
};

struct Outcome {
    bool stored = false;
    bool struck = false; ///< false when the save was over before the write that was to fail
};

/// Runs a save whose nth write meets the mishap, and then opens the tables.
Outcome Strike(Office& office, int n, const Mishap& mishap, const std::function<bool()>& save) {
    if (mishap.cuts_power)
        office.disk.LoseUnsyncedEntries();
    mishap.dies ? office.disk.StopAt(n, mishap.tear) : office.disk.FailAt(n, mishap.tear);
    if (!mishap.dies)
        office.user.Answer(Reply::Yes); // to try a failed removal of the journal again
    if (mishap.dies) {
        // A dead program answers no box, and its guards put nothing back.
        office.user.onBox = [](const Box&) {
            (void)table::CloseAll();
            throw ProgramEnded();
        };
    }

    Outcome outcome;
    try {
        outcome.stored = save();
    } catch (const ProgramEnded&) {
    }
    outcome.struck = office.disk.HasStruck();
    if (mishap.dies)
        office.disk.StopAt(1);
    (void)table::CloseAll();
    if (mishap.cuts_power)
        office.disk.CutPower();
    office.disk.Heal();
    office.user.onBox = {};
    office.user.TakeTexts();
    Office::Reopen();
    return outcome;
}

/// Strike, and then what the next start does.
Outcome StrikeAt(Office& office, int n, const Mishap& mishap, const std::function<bool()>& save) {
    const Outcome outcome = Strike(office, n, mishap, save);
    PutBackStoppedChanges(nullptr);
    return outcome;
}

TEST_F(TransactionStore, JournalOfAChangeThatGoesOnIsLeftAlone) {
    ASSERT_TRUE(Store(kThreeLines));
    const std::vector<ExchangeLine> lines = ChangedLines();
    const QStringList before = Snapshot();
    // Past the journal and the first line.
    Strike(*this, 13, {true, false, FaultyDisk::Clean}, [&] { return ChangeThreeLinesAndNote(lines); });
    const QStringList cut_short = Records();
    ASSERT_NE(cut_short, before.first(cut_short.size()));
    {
        const auto other = Must(table::WorkArea::Open(PathOf(kTransa)));
        ASSERT_OK(other->GoTo(1));
        ASSERT_OK(other->LockRecord());
        user.TakeTexts();
        EXPECT_FALSE(PutBackStoppedChanges(nullptr));
        EXPECT_THAT(user.LastText().toStdString(), HasSubstr("Transaction ID: 1 is being changed"));
        EXPECT_EQ(Records(), cut_short);
        EXPECT_EQ(Journals(), QStringList("CHANGE_1.JNL"));
    }
    // Reopening the sale puts it back, as the next start would.
    user.TakeTexts();
    VOGoto(kTransa, 1);
    EXPECT_EQ(ReopenSale(nullptr).size(), 3u);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_THAT(user.LastText().toStdString(), HasSubstr("The change to transaction ID: 1 was not saved"));
    EXPECT_EQ(Journals(), QStringList());
}

TEST_F(TransactionStore, AChangeOverAStoppedOneIsRefusedAndTheStoppedOnePutBack) {
    ASSERT_TRUE(Store(kThreeLines));
    const std::vector<ExchangeLine> lines = ChangedLines();
    const QStringList before = Snapshot();
    Strike(*this, 13, {true, false, FaultyDisk::Clean}, [&] { return ChangeThreeLinesAndNote(lines); });
    ASSERT_NE(Records(), before.first(Records().size()));
    // Reopened while the journal could not be seen yet, as through a share's cache of names.
    const QString journal = JournalPath(1);
    Must(sys::Disk().Rename(journal, journal + ".hidden"));
    const std::vector<ExchangeLine> mixed = ChangedLines();
    Must(sys::Disk().Rename(journal + ".hidden", journal));
    user.TakeTexts();

    EXPECT_FALSE(ChangeThreeLinesAndNote(mixed));
    EXPECT_THAT(user.LastText().toStdString(), HasSubstr("Open transaction ID: 1 again"));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Journals(), QStringList());
}

TEST_F(TransactionStore, ChangeThatEndsWhileAStartReadsItsJournalStays) {
    ASSERT_TRUE(Store(kThreeLines));
    const std::vector<ExchangeLine> lines = ChangedLines();
    // Just past the journal.
    Strike(*this, 6, {true, false, FaultyDisk::Clean}, [&] { return ChangeThreeLinesAndNote(lines); });
    ASSERT_EQ(Journals(), QStringList("CHANGE_1.JNL"));

    // Another computer reopens the sale, which puts it back, and changes it after all, ending just after
    // the start has read the journal and before it has locked the sale.
    QStringList changed;
    const HookedDisk hook([&](HookedDisk::Call call, const QString& path) -> Status {
        if (call == HookedDisk::Call::Closed && changed.isEmpty() &&
            sys::FileNameOf(path) == "CHANGE_1.JNL") {
            changed << "under way";
            const PositionGuard guard(kTransa);
            EXPECT_TRUE(ChangeThreeLinesAndNote(ChangedLines())) << user.LastText().toStdString();
            changed = Snapshot();
            user.TakeTexts();
        }
        return {};
    });
    user.TakeTexts();
    EXPECT_TRUE(PutBackStoppedChanges(nullptr));
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(Snapshot(), changed);
    EXPECT_THAT(changed.join(' ').toStdString(), HasSubstr("Sari|changed|"));
    EXPECT_EQ(user.TakeTexts(), QStringList());
    EXPECT_EQ(Journals(), QStringList());
}

/// After a stopped change and the next start, the sale is the new one when it was stored and the old one when
/// a box said so or the change was `stopped` for certain, and else one of them; no journal is left.
void ExpectOldOrNew(Office& office, const Outcome& outcome, bool stopped, const QStringList& old_sale,
                    const QStringList& new_sale) {
    const QString texts = office.user.TakeTexts().join("");
    const bool told = texts.contains("The change to transaction ID: 1 was not");
    // Nor is a journal that the stop left unfinished taken for a damaged one, or left behind.
    EXPECT_FALSE(texts.contains("cannot be put back")) << texts.toStdString();
    EXPECT_EQ(sys::FindFiles(sys::JoinPath(sys::FolderOf(JournalMask()), "CHANGE_*")).size(), 0u);
    const QStringList sale = Snapshot();
    if (outcome.stored || told || stopped)
        EXPECT_EQ(sale, outcome.stored ? new_sale : old_sale) << "told: " << told;
    else
        EXPECT_TRUE(sale == old_sale || sale == new_sale) << sale.join("\n").toStdString();
    EXPECT_FALSE(told && outcome.stored);
    EXPECT_EQ(Journals(), QStringList());
}

class StruckSale : public testing::TestWithParam<Mishap> {};

TEST_P(StruckSale, IsWholeOrAbsent) {
    for (int n = 1; !HasFailure(); ++n) {
        SCOPED_TRACE(n);
        Office office;
        Store(kThreeLines);
        const Outcome outcome = StrikeAt(office, n, GetParam(), [] { return Store(kThreeLines); });

        const QStringList books = Books();
        EXPECT_EQ(books, QStringList(outcome.stored || books.size() > 1 ? 2 : 1, kWholeSale));
        // The next sale must not inherit lines that were left behind.
        EXPECT_TRUE(Store(kThreeLines));
        EXPECT_EQ(Books(), QStringList(books.size() + 1, kWholeSale));
        if (!outcome.struck)
            break;
    }
}

/// The books before and after a change of the reopened first sale that nothing stops.
std::pair<QStringList, QStringList> OldAndNew(bool (*change)(const std::vector<ExchangeLine>&)) {
    Office office;
    Store(kThreeLines);
    const std::vector<ExchangeLine> lines = ChangedLines();
    const QStringList old_sale = Snapshot();
    EXPECT_TRUE(change(lines));
    return {old_sale, Snapshot()};
}

TEST_P(StruckSale, ChangeIsOldOrNew) {
    for (const auto& change : {ChangeThreeLinesAndNote, Cancel}) {
        const auto [old_sale, new_sale] = OldAndNew(change);
        for (int n = 1; !HasFailure(); ++n) {
            SCOPED_TRACE(n);
            Office office;
            Store(kThreeLines);
            const std::vector<ExchangeLine> lines = ChangedLines();
            Snapshot();
            const Outcome outcome = StrikeAt(office, n, GetParam(), [&] { return change(lines); });
            ExpectOldOrNew(office, outcome, false, old_sale, new_sale);
            if (!outcome.struck)
                break;
        }
    }
}

TEST(BackedUpChange, ARestoreOfABackupTakenAfterAStopGivesTheOldSaleOrTheNew) {
    const auto [old_sale, new_sale] = OldAndNew(ChangeThreeLinesAndNote);
    for (int n = 1; !HasFailure(); ++n) {
        SCOPED_TRACE(n);
        Office office;
        Store(kThreeLines);
        const std::vector<ExchangeLine> lines = ChangedLines();
        const Outcome outcome = Strike(office, n, {true, false, FaultyDisk::Clean},
                                       [&] { return ChangeThreeLinesAndNote(lines); });
        // The exit's backup, then a start and a sale that the restore takes back.
        ListDBFilesSet(VODirList(Ret_Dir_DB() + "/M_*.QZ2"));
        AutoBackup(nullptr);
        PutBackStoppedChanges(nullptr);
        ASSERT_TRUE(Store(kThreeLines));
        ASSERT_EQ(RestoreData(nullptr, office.sandbox.Path("QZ2Back/20240315.Zip"), kQuietWorkers).outcome,
                  RestoreOutcome::Restored);
        RestartAfterRestore();
        PutBackStoppedChanges(nullptr);

        const QStringList sale = Snapshot();
        EXPECT_TRUE(sale == old_sale || sale == new_sale) << sale.join("\n").toStdString();
        EXPECT_EQ(Journals(), QStringList());
        if (!outcome.struck)
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(AtEveryWrite, StruckSale,
                         testing::Values(Mishap{false, false, FaultyDisk::Torn},
                                         Mishap{true, false, FaultyDisk::Clean},
                                         Mishap{true, false, FaultyDisk::Torn},
                                         Mishap{true, true, FaultyDisk::Clean}));

/// Sale 1 with, behind its lines, an older sale to clear: a line of it, one that was removed and one whose
/// append was cut short. The clearing, the pack and the repair each take some of them out, and so move the
/// records of sale 1 that its change added.
void StoreWithOlderSale() {
    Store(kThreeLines);
    Office::AddRecord(kTransa, {{"ID", 2}, {"TANGGAL", Date(2024, 2, 1)}});
    Office::AddRecord(kTranEx, {{"TRANSA_ID", 2}, {"MU_DARI", "USD"}, {"MU_DARI_N", 7}});
    const table::RecNo removed = Office::AddRecord(kTranEx, {{"TRANSA_ID", 2}, {"MU_DARI", "SGD"}});
    Office::AddRecord(kTranEx, {{"TRANSA_ID", 2}, {"DBF_VLD", ""}});
    const DBServer lines(Office::PathOf(kTranEx));
    VOGoto(lines, removed);
    CheckRLock(lines);
    VODelete(lines);
}

void TakeTablesAlone() {
    DBKontroOpen(false);
    DBSharedOpen(nullptr, false);
}

void RebuildIndex(const Area& table) {
    const QString path = Office::PathOf(table);
    const DBServer server(path, false);
    for (const IndexOrder& order : DBIndex::For(table.Alias()))
        IndexCreateOrder(server, nullptr, nullptr, order, sys::WithExtension(path, ".CDX"));
}

/// StoreWithOlderSale, with the older sale due to be cleared and the journal of a change of sale 1 left.
void StoreWithOlderSaleToClear() {
    StoreWithOlderSale();
    Office::Configure({{"SYS_AUTDEL", 30}});
    VOGoto(kTransa, 1);
    const ChangeJournal journal{
        .id = 1, .linesBefore = RecordCount(kTranEx), .images = {ImageOf(kTransa, false)}};
    Must(sys::ReplaceFile(JournalPath(1), EncodeJournal(journal)));
}

// A journal that stays would name records that the clearing renumbers: the start clears only once none is
// left, and names the sale once.
TEST(StartsClearing, OnlyOnceNoStoppedChangeIsLeft) {
    Office office;
    StoreWithOlderSaleToClear();
    const HookedDisk disk([&](HookedDisk::Call call, const QString& at) -> Status {
        // Its removal, or its rename first where a removal may leave the name.
        if ((call == HookedDisk::Call::Remove || call == HookedDisk::Call::Rename) &&
            sys::FileNameOf(at) == "CHANGE_1.JNL")
            return Failure{Failure::Io, "Operation not permitted", at, EPERM};
        return {};
    });
    PutBackThenClear(nullptr);
    const QStringList texts = office.user.TakeTexts();
    ASSERT_EQ(texts.size(), 1) << texts.join("\n").toStdString();
    EXPECT_THAT(texts[0].toStdString(), testing::HasSubstr("Its journal cannot be removed"));
    EXPECT_EQ(RecordCount(kTransa), 2) << "cleared";
}

// Another computer's change goes on: the start leaves it to that computer without a word, and the clearing
// to a later start.
TEST(StartsClearing, LeavesASaleThatAnotherComputerHoldsWithoutAWord) {
    Office office;
    StoreWithOlderSaleToClear();
    const auto other = Must(table::WorkArea::Open(Office::PathOf(kTransa)));
    Must(other->GoTo(1));
    Must(other->LockRecord());
    PutBackThenClear(nullptr);
    EXPECT_EQ(office.user.TakeTexts(), QStringList());
    EXPECT_EQ(Journals().size(), 1);
    EXPECT_EQ(RecordCount(kTransa), 2);
}

/// Each begins and ends with the tables as a start leaves them.
struct Maintenance {
    const char* name;
    std::function<void()> run;
};

const Maintenance kMaintenance[] = {
    {"StartsClearing",
     [] {
         Office::Configure({{"SYS_AUTDEL", 30}});
         AutoHapusData(nullptr);
     }},
    {"ClearOldData",
     [] {
         TakeTablesAlone();
         ProgressView unseen;
         EXPECT_TRUE(ClearOldData(nullptr, Date(2024, 2, 1), unseen));
     }},
    {"ClearingTheSale",
     [] {
         TakeTablesAlone();
         ProgressView unseen;
         EXPECT_TRUE(ClearOldData(nullptr, Date(2024, 3, 15), unseen));
     }},
    {"Pack",
     [] {
         TakeTablesAlone();
         EXPECT_TRUE(VOPackDB(kTranEx, nullptr) && VOPackDB(kTransa, nullptr));
     }},
    {"Zap",
     [] {
         TakeTablesAlone();
         EXPECT_TRUE(VOZapDB(kTranEx, nullptr));
     }},
    {"Repair",
     [] {
         CloseAllDB();
         for (const Area& table : {kTranEx, kTransa}) {
             const QString path = Office::PathOf(table);
             if (ExamineTable(nullptr, path, DriverDimensions(path)).needsSwap) {
                 EXPECT_TRUE(SwapInCleanCopy(nullptr, path));
             }
             RebuildIndex(table);
         }
     }},
    {"Upgrade",
     [] {
         CloseAllDB();
         const auto lines = std::make_shared<InitDB_TranEx>();
         table::Structure fields = lines->TableStruct();
         fields.push_back({"CATATAN2", table::FieldType::Character, 10});
         lines->TableStruct(fields);
         InitDatabase check(nullptr);
         check.DirDB(Ret_Dir_DB());
         check.AddInitDBTable(lines);
         EXPECT_TRUE(check.CheckDB());
         RebuildIndex(kTranEx);
     }},
};

class MaintainedStruckSale : public testing::TestWithParam<Maintenance> {};

// What renumbers or rewrites the sales tables between a stopped change and the next start finds the
// change's journal, which names its records by number.
TEST_P(MaintainedStruckSale, ChangeIsOldOrNew) {
    const auto maintain = [&] {
        GetParam().run();
        Office::Reopen();
    };
    QStringList old_sale, new_sale;
    for (const bool changed : {false, true}) {
        Office office;
        StoreWithOlderSale();
        const std::vector<ExchangeLine> lines = ChangedLines();
        ASSERT_TRUE(!changed || ChangeThreeLinesAndNote(lines));
        maintain();
        (changed ? new_sale : old_sale) = Snapshot();
        EXPECT_EQ(office.user.TakeTexts(), QStringList());
    }
    for (int n = 1; !HasFailure(); ++n) {
        SCOPED_TRACE(n);
        Office office;
        StoreWithOlderSale();
        const std::vector<ExchangeLine> lines = ChangedLines();
        const Outcome outcome = Strike(office, n, {true, false, FaultyDisk::Torn},
                                       [&] { return ChangeThreeLinesAndNote(lines); });
        // A journal that is left was never removed, so the change never ended: it must be undone.
        const bool stopped = !Journals().isEmpty();
        maintain();
        EXPECT_TRUE(PutBackStoppedChanges(nullptr));
        ExpectOldOrNew(office, outcome, stopped, old_sale, new_sale);
        if (!outcome.struck)
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(AtEveryWriteThen, MaintainedStruckSale, testing::ValuesIn(kMaintenance),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
