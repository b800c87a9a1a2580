#include "data/record_helpers.h"

#include <gmock/gmock.h>

#include "data/db_server.h"
#include "data/table_access.h"
#include "platform/table/aliases.h"
#include "tests/foundation/support/scripted_user.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/sandbox.h"

using namespace testing;
using table::FieldType;

namespace {

const Area kSource = "SOURCE";
const Area kTarget = "TARGET";
const table::Field kID{"ID", FieldType::Number, 3};
const table::Field kName{"NAME", FieldType::Character, 8};

struct RecordHelpers : Test {
    Sandbox sandbox;
    ScriptedUser user;

    RecordHelpers() {
        Make(kSource, {kID, kName, {"NOTE", FieldType::Character, 8}});
        VOFieldsPut(kSource, {{"ID", 7}, {"NAME", "Budi"}, {"NOTE", "Tunai"}});
        Make(kTarget, {kName, kID, {"TOTAL", FieldType::Number, 5}});
    }
    ~RecordHelpers() override { std::ignore = table::CloseAll(); }

    QString PathOf(const Area& area) const { return sandbox.Path(area.Alias() + ".DBF"); }

    void Make(const Area& area, const table::Structure& fields) const {
        Must(table::Create(PathOf(area), fields));
        Must(Must(table::Use(PathOf(area), area.Alias(), {sys::Share::Exclusive}))->Append());
    }
};

TEST_F(RecordHelpers, ACopierPairsCommonFieldsInTheTargetsOrder) {
    const FieldPair name{"NAME", "NAME"}, id{"ID", "ID"};
    EXPECT_THAT(DBRecCopy(kSource, kTarget).Fields(), ElementsAre(name, id));
    EXPECT_THAT(DBRecCopy(kSource, kTarget, {"ID", "name"}).Fields(), ElementsAre(name));
    EXPECT_THAT(DBRecCopy(kSource, kTarget, {}, {}, false).Fields(), IsEmpty());

    DBRecCopy(kSource, kTarget, {}, {{"NOTE", "NAME"}}).DoCopy();
    EXPECT_EQ(kTarget.Int("ID"), 7);
    EXPECT_EQ(kTarget.Text("NAME"), "Tunai");
    EXPECT_THROW(DBRecCopy(kSource, kTarget, {}, {{"NAME", "TOTAL"}}).DoCopy(), ProgramEnded);
}

TEST_F(RecordHelpers, APaddedFieldFindsTheKeyThatTheIndexBuilt) {
    Must(kSource->CreateTags(std::vector<table::Tag>{{"ID", "PadL(ID,3,'0')"}}));
    const QString key = VOFieldPadL(kSource, "ID", u'0');
    EXPECT_EQ(key, "007");
    Must(kSource->Append());
    VOFieldPut(kSource, "ID", 7);
    EXPECT_TRUE(VOSeek2(kSource, key, false, false, true));
    EXPECT_EQ(kSource->Record(), 2);
}

TEST_F(RecordHelpers, ACapturedPositionCanBeReturnedTo) {
    const RecordTable first(kSource);
    const RecordTable end(kSource, true);
    EXPECT_TRUE(end.IsEof());
    EXPECT_EQ(end.RecordNumber(), 2);
    first.ValidateRecord();
    EXPECT_EQ(kSource.Int("ID"), 7);
    end.ValidateRecord();
    EXPECT_TRUE(kSource->Eof());
    EXPECT_TRUE(user.boxes.empty());
}

TEST_F(RecordHelpers, ATableWithoutStampsOnlyGetsTheDeleteFlag) {
    EXPECT_TRUE(VODeleteMark(kSource));
    EXPECT_TRUE(kSource->IsDeleted());
}

TEST_F(RecordHelpers, AServerCountsKeysWhileItsTableIsOpen) {
    Must(kSource->Append());
    Must(kSource->CreateTags(std::vector<table::Tag>{{"ID", "ID", "ID>0"}}));
    Must(table::CloseAll());
    DBServer server(PathOf(kSource));
    EXPECT_EQ(server.VOOrderKeyCount("ID"), 1);

    Must(table::CloseAll());
    EXPECT_EQ(server.VOOrderKeyCount("ID"), std::nullopt);
    EXPECT_EQ(FailureKind(server.LastError()), Failure::Missing);
}

} // namespace
