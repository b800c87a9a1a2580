#include "ui/lists/list_export.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include "platform/system/files.h"
#include "tests/platform/system/support/independent_readers.h"
#include "tests/platform/system/support/workbook_reader.h"
#include "tests/ui/lists/support/list_window.h"
#include "ui/framework/win_process.h"
#include "ui/lists/list_tools.h"

namespace {

class ListExport : public ListTest {
protected:
    ListExport() {
        list.SortHeader(false);
        for (const char* name : {"Customer name", "Customer name 2", "1st", "Day", "Paid"}) {
            list.NewLVColumn(name, name, 8);
        }
        list.AddLVRecNoColumn();
        list.AddItem({{"Customer name", "=1+1"},
                      {"Customer name 2", "José €"},
                      {"1st", -1234.5_d},
                      {"Day", Date(2024, 3, 15)},
                      {"Paid", true}});
        list.AddItem({{"Customer name", "B"}, {"Customer name 2", 7}, {"1st", 0.125_d}, {"Day", Date()}});
    }

    QString Path(const QString& name) { return sys::JoinPath(sys::ProgramFolder(), name); }
};

TEST_F(ListExport, TheTableHasValidUniqueTypedFields) {
    driver.Open(window);
    user.Choose(Path("out.dbf"));
    driver.ChooseFromMenu("List", kLVExportDbf);
    EXPECT_TRUE(user.fileRequests.at(0).proposal.endsWith("LVExport.dbf"));

    const DbfContent table = ReadWithDbfread(Path("out.dbf"));
    EXPECT_EQ(table.fields,
              (QStringList{"CUSTOMER_N C 4 0", "CUSTOMER_2 C 6 0", "F1ST N 9 3", "DAY D 8 0", "PAID L 1 0"}));
    EXPECT_EQ(table.Column("CUSTOMER_2"), (QStringList{"José ?", "7"}));
    EXPECT_EQ(table.Column("F1ST"), (QStringList{"-1234.500", "0.125"}));
    EXPECT_EQ(table.Column("DAY"), (QStringList{"20240315", ""}));
}

TEST_F(ListExport, TheProgressBoxNamesTheKindOfFileAndCountsTheRows) {
    driver.Open(window);
    for (const auto& [command, kind] :
         {std::pair(kLVExportDbf, "DBF file"), std::pair(kLVExportExcel, "XLS/Excel file")}) {
        // The export lets events run while its box is up: the last look sees its last lines.
        QStringList lines;
        QTimer look;
        look.callOnTimeout([&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (const auto* box = dynamic_cast<WinProcess*>(top); box && box->isVisible()) {
                    lines = {box->oDCInfo1.Caption(), box->oDCInfo2.Caption()};
                }
            }
        });
        look.start(0);
        user.Choose(Path("progress"));
        list.LVMenuEvent(command);
        EXPECT_EQ(lines, (QStringList{QString("Export To %1 ...").arg(kind), "Export no. 0"}));
    }
}

TEST_F(ListExport, TheWorkbookKeepsTypesAndHasNoFormula) {
    ASSERT_OK(ExportToExcel(list, Path("out.xlsx")));
    const QStringList rows = ReadWithOpenpyxl(Path("out.xlsx"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], "'Customer name'|'Customer name 2'|'1st'|'Day'|'Paid'");
    EXPECT_EQ(rows[1], "'=1+1'|'José €'|-1234.5|2024-03-15|True");
}

TEST_F(ListExport, AFailedOrCancelledExportLeavesTheOlderFile) {
    const QString path = Path("old.dat");
    ASSERT_OK(sys::ReplaceFile(path, "older"));
    EXPECT_OK(ExportToDbf(list, path, [](int) { return false; }));
    EXPECT_OK(ExportToExcel(list, path, [](int) { return false; }));

    const auto in_use = Must(sys::Disk().Open(path, {}));
    for (const int command : {kLVExportDbf, kLVExportExcel}) {
        user.Choose(path);
        list.LVMenuEvent(command);
        EXPECT_TRUE(
            user.TakeTexts().join("").startsWith("Failed writing file " + QDir::toNativeSeparators(path)));
    }
    EXPECT_EQ(Must(sys::ReadFile(path)), "older");
    EXPECT_TRUE(sys::FindFiles(Path("*.tmp")).empty());
}

} // namespace
