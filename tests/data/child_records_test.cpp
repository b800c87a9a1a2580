#include "data/child_records.h"

#include <gmock/gmock.h>

#include "data/db_server.h"
#include "data/table_access.h"
#include "foundation/globals.h"
#include "platform/table/aliases.h"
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
    EXPECT_FALSE(DBChildLockRec(nullptr, kSales, "ID", "PARENT", lines_and_notes));
    EXPECT_EQ(user.boxes.size(), 1u);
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

} // namespace
