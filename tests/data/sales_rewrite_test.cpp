#include "data/sales_rewrite.h"

#include <gmock/gmock.h>

#include <QFile>

#include "data/shared_tables.h"
#include "tests/data/support/office.h"

namespace {

using SalesRewrite = OfficeTest;

TEST_F(SalesRewrite, KnowsTheSalesTablesOfTheDataFolderAlone) {
    EXPECT_TRUE(IsSalesTable(PathOf(kTranEx)));
    EXPECT_TRUE(IsSalesTable(PathOf(kTransa).toLower()));
    EXPECT_FALSE(IsSalesTable(PathOf(kKasAwl)));
    const QString copy = sandbox.Path("M_TRANEX.QZ2");
    ASSERT_TRUE(QFile::copy(PathOf(kTranEx), copy));
    EXPECT_FALSE(IsSalesTable(copy));
}

TEST_F(SalesRewrite, AJournalThatCannotBePutBackNamesItsSale) {
    CloseAllDB();
    EXPECT_TRUE(PutBackBeforeRewrite(nullptr)) << "no journal, so no table is needed";
    EXPECT_FALSE(kTransa.IsOpen());

    sandbox.Write("QZ2DB/CHANGE_7.JNL", "before");
    ASSERT_TRUE(QFile::remove(PathOf(kTranEx)));
    EXPECT_FALSE(PutBackBeforeRewrite(nullptr));
    EXPECT_THAT(user.LastText().toStdString(),
                testing::HasSubstr("change to transaction ID: 7\ncannot be put back"));
    EXPECT_FALSE(kTransa.IsOpen()) << "what it opened, it closes";
}

} // namespace
