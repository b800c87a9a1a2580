#include "counter/sample_workbooks.h"

#include <QDir>

#include "tests/data/support/office.h"
#include "tests/platform/system/support/workbook_reader.h"
#include "tests/ui/controls/support/opened_urls.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

class SampleWorkbooksTest : public OfficeTest {
protected:
    WindowDriver driver;
    OpenedUrls opened{"file"};
};

TEST_F(SampleWorkbooksTest, OnlyTheLastExtensionIsReplacedAndNoOtherFileIsTouched) {
    Configure({{"NAMA", "Valas Sentosa"}});
    sandbox.Write("kas.xlsx", "another");
    sandbox.Write("kas.2024;x.xlsx", "older");

    user.Choose(sandbox.Path("kas.2024;x.txt"));
    user.Answer(Reply::No);
    Menu_ExportRincianSQL(nullptr);
    EXPECT_EQ(sandbox.Read("kas.2024;x.xlsx"), "older");

    user.Choose(sandbox.Path("kas.2024;x.txt"));
    user.Answer(Reply::Yes);
    Menu_ExportRincianADO(nullptr);
    const QString path = sandbox.Path("kas.2024;x.xlsx");
    EXPECT_EQ(user.LastText(),
              "Export Successfully...\r\nFile Export Location: \r\n" + QDir::toNativeSeparators(path));
    EXPECT_EQ(ReadWithOpenpyxl(path),
              QStringList({"", "|'VALAS SENTOSA'", "", "", "", "", "", "1|2000-01-01|'USD'|100|10000"}));
    EXPECT_EQ(opened.places, QStringList(path));
    EXPECT_EQ(sandbox.Read("kas.xlsx"), "another");
}

} // namespace
