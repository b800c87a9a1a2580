#include "data/child_records.h"

#include <gmock/gmock.h>
#include <QScopedValueRollback>

#include "data/db_server.h"
#include "data/table_access.h"
#include "foundation/globals.h"
#include "platform/system/files.h"
#include "platform/table/aliases.h"
#include "platform/table/bytes.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/hooked_disk.h"
#include "tests/foundation/support/scripted_user.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/fake_clock.h"
#include "tests/platform/system/support/sandbox.h"

using namespace testing;
using table::FieldType;

namespace {

const Area kSales = "SALES";
const Area kLines = "LINES";
const Area kNotes = "NOTES";

/// Sale 1 has the lines 1 and 3; line 1 has note 2, and line 3 the notes 1 and 3. A record's ID is its
/// number.
struct ChildRecords : Test {
    Sandbox sandbox;
    FakeClock clock;
    ScriptedUser user;
    const std::vector<ChildTable> lines_and_notes{{kLines, "ID", "PARENT", {{kNotes}}}};

    ChildRecords() {
        UserActiveSet(4);
        Make(kSales, {0, 0, 0});
        Make(kLines, {1, 2, 1}, {{"TEXT", FieldType::Character, 5}});
        Make(kNotes, {3, 1, 3, 2});
        CheckRLock(kSales);
    }
    ~ChildRecords() override { std::ignore = table::CloseAll(); }

    QString PathOf(const Area& area) const { return sandbox.Path(area.Alias() + ".DBF"); }

    void Make(const Area& area, const std::vector<int>& parents, table::Structure fields = {}) const {
        fields.insert(fields.begin(), {{"ID", FieldType::Number, 3}, {"PARENT", FieldType::Number, 3}});
        for (const QString act : {"UBAH", "HAPUS", "KUNCI"})
            fields.insert(fields.end(), {{act + "_OLEH", FieldType::Number, 3},
                                         {"TGL_" + act, FieldType::Date, 8},
                                         {"JAM_" + act, FieldType::Character, 8}});
        Must(table::Create(PathOf(area), fields));
        {
            const auto filling = Must(table::WorkArea::Open(PathOf(area), {sys::Share::Exclusive}));
            for (const int parent : parents) {
                Must(filling->Append());
                VOFieldsPut(*filling, {{"ID", filling->Record()}, {"PARENT", parent}});
            }
            Must(filling->CreateTags(std::vector<table::Tag>{{"PARENT", "PARENT"}}));
        }
        Must(table::Use(PathOf(area), area.Alias()));
    }

    /// The table as another computer has it open.
    std::unique_ptr<table::WorkArea> Elsewhere(const Area& area, table::RecNo record) const {
        auto other = Must(table::WorkArea::Open(PathOf(area)));
        Must(other->GoTo(record));
        return other;
    }

    static void SetUpFor(TableChild& helper, std::initializer_list<Area> children) {
        helper.TableMaster(kSales);
        helper.TableOrder("PARENT");
        for (const Area& child : children)
            helper.AddTableChild(child);
    }

    /// As a writer stopped inside a write on another computer: it changes a record, puts it back, and keeps
    /// its latch on the table, so that no read here can go on from what it read before.
    std::unique_ptr<sys::File> StoppedWritersLatch(const Area& area, table::RecNo record) const {
        {
            const auto writer = Elsewhere(area, record);
            Must(writer->LockRecord());
            for (const bool mark : {true, false}) {
                Must(mark ? writer->Delete() : writer->Recall());
                Must(writer->Commit());
            }
        }
        auto latch = Must(sys::Disk().Open(PathOf(area), {.access = sys::Access::ReadWrite}));
        Must(latch->Lock(table::kLockBase, 1, sys::LockKind::Exclusive, sys::Wait::No));
        return latch;
    }

    static size_t LocksHeld() {
        return kSales->LockedRecords().size() + kLines->LockedRecords().size() +
               kNotes->LockedRecords().size();
    }
};

TEST_F(ChildRecords, AreLockedDepthFirst) {
    LockList locked;
    ASSERT_TRUE(DBChildLockRec(nullptr, kSales, "ID", "PARENT", lines_and_notes, &locked));
    const auto visit = [](const Area& area, auto records) {
        return FieldsAre(Property(&Area::Alias, area.Alias()), records);
    };
    EXPECT_THAT(locked, ElementsAre(visit(kLines, ElementsAre(1, 3)), visit(kNotes, ElementsAre(2)),
                                    visit(kNotes, ElementsAre(1, 3))));
    EXPECT_EQ(LocksHeld(), 6u);
    DBChildHapusUnlock(kSales, locked);
    EXPECT_EQ(LocksHeld(), 0u);
}

TEST_F(ChildRecords, OneRefusedGrandchildReleasesEverything) {
    const auto other = Elsewhere(kNotes, 3);
    Must(other->LockRecord());
    // The box only tells, and comes once every lock is let go of.
    size_t held_while_told = 99;
    user.onBox = [&](const Box&) { held_while_told = LocksHeld(); };
    EXPECT_FALSE(DBChildLockRec(nullptr, kSales, "ID", "PARENT", lines_and_notes));
    EXPECT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(held_while_told, 0u);
    EXPECT_EQ(LocksHeld(), 0u);
}

// Line 1 is locked when another computer's latch keeps the notes out. While the question is up, this
// computer holds nothing that the other needs; No leaves every record as it was and unlocked, Yes once the
// writer is done walks again and has them all.
TEST_F(ChildRecords, NoLockIsHeldWhileAReadAmongTheChildrenIsAskedAbout) {
    TableChild helper(nullptr);
    SetUpFor(helper, {kLines, kNotes});
    const struct {
        const char* name;
        std::function<bool()> lock;
        size_t
            held; // after Yes: the children but not the master, which DBChildHapus locks last; or the master
        QString if_not;
        QString written = {}; // into line 1 by the walk that succeeds
    } ways[] = {
        {"the children of DBChildLockRec",
         [&] {
             LockList locked;
             return DBChildLockRec(nullptr, kSales, "ID", "PARENT", lines_and_notes, &locked);
         },
         5, "nothing is deleted."},
        {"a TableChild's", [&] { return helper.TableChildReset("TEXT", "new"); }, 1, "nothing is saved yet.",
         "new"},
    };
    for (const auto& way : ways) {
        for (const Reply reply : {Reply::No, Reply::Yes}) {
            SCOPED_TRACE(
                QString("%1, %2").arg(way.name).arg(reply == Reply::Yes ? "Yes" : "No").toStdString());
            CheckRLock(kSales);
            std::unique_ptr<sys::File> latch = StoppedWritersLatch(kNotes, 4);
            size_t held_while_asked = 99;
            bool other_locked_line = false;
            user.onBox = [&](const Box&) {
                held_while_asked = LocksHeld();
                latch.reset();
                other_locked_line = Succeeded(Elsewhere(kLines, 1)->LockRecord());
            };
            user.Answer(reply);
            EXPECT_EQ(way.lock(), reply == Reply::Yes);
            user.onBox = {};
            EXPECT_THAT(user.TakeTexts(), ElementsAre(Holds("Try again? If not, " + way.if_not)));
            EXPECT_EQ(held_while_asked, 0u);
            EXPECT_TRUE(other_locked_line);
            EXPECT_EQ(LocksHeld(), reply == Reply::Yes ? way.held : 0u);
            EXPECT_EQ(Area(*Elsewhere(kLines, 1)).Text("TEXT"), reply == Reply::Yes ? way.written : "");
            DBChildHapusUnlock(kSales, {});
            for (const Area& area : {kLines, kNotes})
                VOUnlockDB(area);
        }
    }
}

// Another computer's latch comes between a line's lock and the stamp that names its holder. The stamp only
// informs: it is dropped, and nothing asks or waits for it.
TEST_F(ChildRecords, ALockStampKeptOutHoldsNothingUp) {
    std::unique_ptr<sys::File> latch;
    int reads_after_lock = -1;
    HookedDisk disk([&](HookedDisk::Call call, const QString& path) -> Status {
        if (path != PathOf(kLines))
            return {};
        if (call == HookedDisk::Call::Lock)
            reads_after_lock = 0;
        else if (call == HookedDisk::Call::Read && reads_after_lock >= 0 && ++reads_after_lock == 1 &&
                 !latch) {
            latch = Must(sys::Disk().Open(PathOf(kLines), {.access = sys::Access::ReadWrite}));
            Must(latch->Lock(table::kLockBase, 1, sys::LockKind::Exclusive, sys::Wait::No));
        }
        return {};
    });
    Must(table::Close(kLines.Alias()));
    Must(table::Use(PathOf(kLines), kLines.Alias())); // through the hooked disk
    user.onBox = [&](const Box&) { latch.reset(); };
    LockList locked;
    EXPECT_TRUE(DBChildLockRec(nullptr, kSales, "ID", "PARENT", {{kLines}}, &locked));
    EXPECT_THAT(user.TakeTexts(), IsEmpty());
    EXPECT_EQ(LocksHeld(), 3u);
    disk.SetHook({});
    latch.reset();
    DBChildHapusUnlock(kSales, locked);
    EXPECT_EQ(LocksHeld(), 0u);
}

TEST_F(ChildRecords, ClearDeletesOnlyThisMastersChildrenAndKeepsItsLock) {
    TableChild helper(nullptr);
    SetUpFor(helper, {kLines, ""});
    ASSERT_TRUE(helper.TableChildClear());
    for (const int record : {1, 2, 3})
        EXPECT_EQ(Elsewhere(kLines, record)->IsDeleted(), record != 2);
    const auto deleted = Elsewhere(kLines, 3);
    EXPECT_EQ(Area(*deleted).Int("HAPUS_OLEH"), 4);
    EXPECT_EQ(Area(*deleted).Day("TGL_HAPUS"), Date(2024, 3, 15));
    EXPECT_TRUE(kSales->IsLocked(1));
    EXPECT_EQ(LocksHeld(), 1u);

    EXPECT_TRUE(helper.TableChildClear()) << "with no children left";
}

TEST_F(ChildRecords, ARefusedLockOrAVetoLeavesEveryChildAsItWas) {
    struct Vetoing : TableChild {
        using TableChild::TableChild;
        bool TableChildClearPre(const Area& child) override { return child.Int("ID") != 3; }
    } helper(nullptr);
    SetUpFor(helper, {kLines});
    EXPECT_FALSE(helper.TableChildClear());
    EXPECT_EQ(LocksHeld(), 0u);

    const auto other = Elsewhere(kLines, 3);
    Must(other->LockRecord());
    EXPECT_FALSE(helper.TableChildReset("TEXT", "new"));
    EXPECT_EQ(LocksHeld(), 0u);

    const auto first = Elsewhere(kLines, 1);
    EXPECT_FALSE(first->IsDeleted());
    EXPECT_EQ(Area(*first).Text("TEXT"), "");
}

TEST_F(ChildRecords, ResetStampsAlsoTheTablesWithoutTheField) {
    TableChild helper(nullptr);
    SetUpFor(helper, {kLines, kNotes});
    ASSERT_TRUE(helper.TableChildReset("TEXT", "new"));
    EXPECT_EQ(Area(*Elsewhere(kLines, 3)).Text("TEXT"), "new");
    EXPECT_EQ(Area(*Elsewhere(kLines, 2)).Text("TEXT"), "");
    EXPECT_EQ(Area(*Elsewhere(kNotes, 2)).Text("JAM_UBAH"), "10:30:00");
    EXPECT_EQ(LocksHeld(), 1u);
}

TEST_F(ChildRecords, AServerTellsWhetherItDeletedItsRecord) {
    DBServer server(PathOf(kNotes));
    VOGoto(server, 2);
    auto other = Elsewhere(kNotes, 2);
    Must(other->LockRecord());
    EXPECT_FALSE(server.DBRecordHapus(nullptr));
    EXPECT_FALSE(Elsewhere(kNotes, 2)->IsDeleted());

    other.reset();
    EXPECT_TRUE(server.DBRecordHapus(nullptr));
    EXPECT_TRUE(Elsewhere(kNotes, 2)->IsDeleted());
    EXPECT_THAT(server->LockedRecords(), IsEmpty());
}

// The deletion of sale 1 with its lines and notes, where another computer's latch keeps a write or a move
// out: while any box is up this computer holds no lock, and another computer may lock the sale and a line
// that still stands. The marks made by then are put back first, so that No leaves every record as it was; Yes
// deletes from the start, as the records then stand.
struct ChildDeletion : ChildRecords {
    DBServer sales{PathOf(kSales)};
    std::unique_ptr<sys::File> latch;

    ChildDeletion() {
        VOUnlockDB(kSales);
        VOGoto(sales, 1);
    }
    bool Delete() { return sales.DBChildHapus(nullptr, "ID", "PARENT", lines_and_notes); }
    size_t AllLocksHeld() const { return LocksHeld() + sales->LockedRecords().size(); }
    void TakeLatch(const Area& area) {
        latch = Must(sys::Disk().Open(PathOf(area), {.access = sys::Access::ReadWrite}));
        Must(latch->Lock(table::kLockBase, 1, sys::LockKind::Exclusive, sys::Wait::No));
    }
    /// Another computer locks the sale and line 3 and lets go of them again.
    bool OtherLocksSaleAndLine() const {
        return Succeeded(Elsewhere(kSales, 1)->LockRecord()) && Succeeded(Elsewhere(kLines, 3)->LockRecord());
    }
    /// Whether each record, sale 1 and the lines and notes, reads as deleted on the disk.
    std::vector<bool> Deleted(table::RecNo lines = 3) const {
        std::vector<bool> deleted{Elsewhere(kSales, 1)->IsDeleted()};
        for (table::RecNo line = 1; line <= lines; ++line)
            deleted.push_back(Elsewhere(kLines, line)->IsDeleted());
        for (const table::RecNo note : {1, 2, 3})
            deleted.push_back(Elsewhere(kNotes, note)->IsDeleted());
        return deleted;
    }
};

const std::vector<bool> kNoneDeleted(7, false);

/// Whether the latch of another computer's stopped write keeps out a move, a read, as after a change there,
/// or only the writes.
struct KeptOut {
    const char* name;
    bool move;
};

struct ChildDeletionKeptOut : ChildDeletion, WithParamInterface<KeptOut> {};

// The write stops on the sales from the start, so that the lines and notes are marked and the sale's own mark
// is kept out; or on the lines once they have been read and the sale locked, so that the move to line 1 is
// kept out before anything is marked.
TEST_P(ChildDeletionKeptOut, ASaleIsAskedAboutWithNothingHeld) {
    bool latch_at_sale_lock = false;
    HookedDisk disk([&](HookedDisk::Call call, const QString& path) -> Status {
        if (call == HookedDisk::Call::Lock && path == PathOf(kSales) &&
            std::exchange(latch_at_sale_lock, false))
            latch = StoppedWritersLatch(kLines, 2);
        return {};
    });
    Must(table::Close(sales.Alias()));
    Must(table::Use(PathOf(kSales), sales.Alias())); // through the hooked disk
    VOGoto(sales, 1);
    for (const Reply reply : {Reply::No, Reply::Yes}) {
        SCOPED_TRACE(reply == Reply::Yes ? "Yes" : "No");
        latch_at_sale_lock = GetParam().move;
        if (!GetParam().move)
            TakeLatch(kSales);
        size_t held_while_asked = 99;
        bool other_locked = false;
        user.onBox = [&](const Box&) {
            held_while_asked = AllLocksHeld();
            latch.reset(); // the other computer goes on
            other_locked = OtherLocksSaleAndLine();
            if (reply == Reply::Yes) { // another computer adds a line meanwhile
                auto other = Elsewhere(kLines, 1);
                Must(other->Append());
                VOFieldsPut(*other, {{"ID", 4}, {"PARENT", 1}});
                Must(other->Commit());
            }
        };
        user.Answer(reply);
        EXPECT_EQ(Delete(), reply == Reply::Yes);
        user.onBox = {};
        EXPECT_THAT(user.TakeTexts(), ElementsAre(Holds("Try again? If not, nothing is deleted.")));
        EXPECT_EQ(held_while_asked, 0u);
        EXPECT_TRUE(other_locked);
        EXPECT_EQ(AllLocksHeld(), 0u);
        if (reply == Reply::No) {
            EXPECT_EQ(Deleted(), kNoneDeleted);
            continue;
        }
        EXPECT_EQ(Deleted(4), std::vector<bool>({true, true, false, true, true, true, true, true}));
        const auto stamp = [&](const Area& area) {
            const auto stamped = Elsewhere(area, 1);
            const Area read(*stamped);
            return QString("%1 %2 %3")
                .arg(read.Int("HAPUS_OLEH"))
                .arg(read.Day("TGL_HAPUS").ToText(), read.Text("JAM_HAPUS"));
        };
        // The sale's deletion is stamped with who deleted it and when, as its lines'.
        for (const Area& area : {kSales, kLines})
            EXPECT_EQ(stamp(area), "4 " + Date(2024, 3, 15).ToText() + " 10:30:00") << area.Alias();
    }
}

// Another computer's write begins on the lines once line 1 is marked, and stops: it keeps line 3's mark, or
// the move there, out, and the put-back of line 1, or the move back, too. The box that says so asks again
// until line 1 is put back.
TEST_P(ChildDeletionKeptOut, AMarkThatCannotBePutBackAtOnceIsPutBackOnceTheLatchGoes) {
    const auto first_line_marked = [&] {
        const auto file = Must(sys::Disk().Open(PathOf(kLines), {}));
        char header[12];
        Must(table::ReadExactly(*file, 0, header));
        char flag = 0;
        Must(table::ReadExactly(*file, qFromLittleEndian<quint16>(header + 8), {&flag, 1}));
        return flag == '*';
    };
    bool hooking = false;
    HookedDisk disk([&](HookedDisk::Call call, const QString& path) -> Status {
        if (call != HookedDisk::Call::Read || path != PathOf(kLines) || latch || hooking)
            return {};
        const QScopedValueRollback inside(hooking, true);
        if (first_line_marked()) {
            latch = Must(sys::Disk().Open(PathOf(kLines), {.access = sys::Access::ReadWrite}));
            if (!latch->Lock(table::kLockBase, 1, sys::LockKind::Exclusive, sys::Wait::No))
                latch.reset(); // this computer's own write holds it: at the next read
            else if (GetParam().move) {
                latch.reset(); // its change goes first
                latch = StoppedWritersLatch(kLines, 2);
            }
        }
        return {};
    });
    for (const Area& area : {kSales, kLines, kNotes}) { // through the hooked disk
        Must(table::Close(area.Alias()));
        Must(table::Use(PathOf(area), area.Alias()));
    }
    std::vector<size_t> held_while_told;
    std::vector<bool> deleted_while_told;
    bool other_locked = false;
    user.onBox = [&](const Box&) {
        held_while_told.push_back(AllLocksHeld());
        if (latch) {
            disk.SetHook({});
            latch.reset(); // the other computer goes on
            other_locked = OtherLocksSaleAndLine();
            deleted_while_told = Deleted();
        }
    };
    user.Answer(Reply::No);
    EXPECT_FALSE(Delete());
    user.onBox = {};
    EXPECT_THAT(user.TakeTexts(), ElementsAre(AllOf(Holds("What was deleted cannot be put back yet: "),
                                                    Holds("Press OK to try putting it back again.")),
                                              Holds("Try again? If not, nothing is deleted.")));
    EXPECT_THAT(held_while_told, ElementsAre(0u, 0u));
    EXPECT_TRUE(other_locked);
    EXPECT_EQ(deleted_while_told, std::vector<bool>({false, true, false, false, false, false, false}));
    EXPECT_EQ(Deleted(), kNoneDeleted);
    EXPECT_EQ(AllLocksHeld(), 0u);
}

INSTANTIATE_TEST_SUITE_P(WritesOrMoves, ChildDeletionKeptOut,
                         Values(KeptOut{"AWrite", false}, KeptOut{"AMove", true}),
                         [](const TestParamInfo<KeptOut>& info) { return info.param.name; });

TEST_F(ChildDeletion, ARefusedLockOfTheSaleIsToldWithNothingHeld) {
    auto other = Elsewhere(kSales, 1);
    Must(other->LockRecord());
    size_t held_while_told = 99;
    user.onBox = [&](const Box&) { held_while_told = AllLocksHeld(); };
    EXPECT_FALSE(Delete());
    user.onBox = {};
    EXPECT_THAT(user.TakeTexts(), ElementsAre(Holds("record locked")));
    EXPECT_EQ(held_while_told, 0u);
    EXPECT_EQ(Deleted(), kNoneDeleted);
}

} // namespace
