#include <gmock/gmock.h>

#include "foundation/arrays.h"
#include "foundation/dates.h"
#include "foundation/range.h"
#include "foundation/strings.h"
#include "tests/foundation/support/scripted_user.h"
#include "tests/platform/runtime/support/printers.h"
#include "tests/platform/system/support/sandbox.h"

namespace {

TEST(Arrays, PositionsCountFromOneAndZeroAppends) {
    std::vector<int> array;
    AInsertSpread(array, 0, {1, 2});
    AInsert(array, 1, 3);
    AInsertSpread(array, 3, {4, 5});
    AInsert(array, 0, 6);
    EXPECT_THAT(array, testing::ElementsAre(3, 1, 4, 5, 2, 6));
    ADelete(array, 6);
    ADelete(array, 1);
    EXPECT_THAT(array, testing::ElementsAre(1, 4, 5, 2));
}

TEST(Arrays, CollectTheOrdinaryFilesOfAFolder) {
    const Sandbox sandbox;
    for (const char* name : {"a.zip", ".hidden.zip", "folder.zip/b.zip", "c.txt"})
        sandbox.Write(name, "123");
    QStringList names = {"first"};
    EXPECT_THAT(AddDirectory(names, sandbox.Path("*.ZIP")), testing::ElementsAre("first", "a.zip"));
    std::vector<Value> sizes = {0};
    EXPECT_THAT(AddDirectory(sizes, sandbox.Path("*.ZIP"), 2), testing::ElementsAre(0, 3));
}

TEST(Range, TakesDatesAndNumbersInAnyOrder) {
    Range range(100, 0);
    range.Max(Date(2025, 1, 1));
    EXPECT_EQ(range.Min(), 100);
    EXPECT_EQ(range.Max(), Date(2025, 1, 1));
}

TEST(ImpossibleArguments, AreReportedAndEndTheProgram) {
    QStringList two = {"a", "b"};
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { ADelete(two, 3); },
         "ADelete: Bound Error, trying to delete exceed element of ARRAY (Element: 3)"},
        {[&] { ADelete(two, 0); }, "(Element: 0)"},
        {[] { VOHex2Asc("7"); }, "Invalid Argument cHex on VOHex2Asc : 7  length: 1"},
        {[] { EOM({}, 13, 2025); }, "EoM: Invalid argument passed, result: Month == 13 Year == 2025"},
        {[] { EOMDate(1, 10000); }, "Month == 1 Year == 10000"},
        {[] { Range(0, 100).Max("100"); }, "Value _Range:Max must be DATE/NUMERIC !"},
        {[] { Range({}, 100); }, "Value _Range:Min must be DATE/NUMERIC !"},
    };
    for (const auto& [call, text] : cases) {
        Sandbox sandbox;
        ScriptedUser user;
        EXPECT_THROW(call(), ProgramEnded);
        EXPECT_THAT(user.LastText().toStdString(), testing::HasSubstr(text));
    }
}

} // namespace
