#include "platform/system/workbook.h"

#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/faulty_disk.h"
#include "tests/platform/system/support/sandbox.h"
#include "tests/platform/system/support/workbook_reader.h"

namespace {

using Row = std::vector<Value>;

TEST(Workbook, KeepsTypesAndNeverMakesAFormulaOfAText) {
    Sandbox sandbox;
    sys::Workbook workbook("Kas: 22/04/2025 [a name longer than a sheet may have]");
    workbook.AddRow(Row{"=1+1", "Zoë  ", "007"}, sys::Workbook::Style::Bold);
    workbook.AddRow(Row{-999999999999.99_d, 42, Date(2025, 4, 22), true});
    workbook.AddRow(Row{Value(), Date(), "  ", Date(1850, 1, 2)});
    ASSERT_OK(workbook.Save(sandbox.Write("book.xlsx", "older")));

    EXPECT_EQ(ReadWithOpenpyxl(sandbox.Path("book.xlsx")),
              QStringList({"'=1+1'|'Zoë'|'007'", "-999999999999.99|42|2025-04-22|True", "|||'02/01/1850'"}));
}

TEST(Workbook, LeavesTheOlderFileWhenTheDiskIsFull) {
    Sandbox sandbox;
    const QString path = sandbox.Write("book.xlsx", "older");
    sys::Workbook workbook;
    workbook.AddRow(Row{1});

    FaultyDisk disk;
    disk.FullAfter(100);
    EXPECT_EQ(FailureKind(workbook.Save(path)), Failure::Io);
    EXPECT_EQ(sandbox.Read("book.xlsx"), "older");
    EXPECT_EQ(sandbox.Names(), QStringList("book.xlsx"));
}

} // namespace
