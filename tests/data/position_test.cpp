#include "data/db_server.h"
#include "foundation/file_operations.h"
#include "foundation/globals.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/office.h"

namespace {

using testing::ElementsAre;
using PositionTest = OfficeTest;

TEST_F(PositionTest, SeeksAndMayStayWhereItWas) {
    VOSetOrder(kMaUang, "KODE");
    EXPECT_TRUE(VOSeek(kMaUang, "USD"));
    EXPECT_TRUE(VOSeek(kMaUang, "EUR", false, true));
    EXPECT_FALSE(VOSeek(kMaUang, "XXX", false, true));
    EXPECT_EQ(kMaUang.Int("ID"), kUSD);

    for (const Value& nothing : {Value(), Value("")}) {
        EXPECT_TRUE(VOSeek(kMaUang, "US", true));
        EXPECT_FALSE(VOSeek(kMaUang, nothing));
        EXPECT_TRUE(kMaUang->Eof() && !kMaUang->Found());
    }
}

TEST_F(PositionTest, AKeyThatDoesNotMatchItsRecordHasTheIndexBuiltAtTheNextStart) {
    VOSetOrder(kMaUang, "KODE");
    const QString index = kMaUang->IndexPath();
    const QString text = LastWords(user, [] { VOSeek(kMaUang, "US"); });
    EXPECT_THAT(text, Begins("Index File Corrupt !!! \r\nFile Name : "));
    EXPECT_THAT(text,
                Holds("M_MAUANG.CDX\r\nSeek Value  : US Len: 2\r\nSeek Found  : #4\r\nOrder Name  : KODE\r\n"
                      "Order Value : USD Len: 3\r\n\r\n"
                      "Press OK, then start the program again: the index will be built again."));
    EXPECT_FALSE(VOFile(index));
}

TEST_F(PositionTest, AKeyThatStillDoesNotMatchOnceTheIndexIsBuiltBlamesTheTable) {
    VOSetOrder(kMaUang, "KODE");
    const QString index = kMaUang->IndexPath();
    IndexBuiltAdd(index);
    const QString text = LastWords(user, [] { VOSeek(kMaUang, "US"); });
    EXPECT_THAT(text,
                Holds("Order Value : USD Len: 3\r\n\r\nThe table M_MAUANG.QZ2 is damaged and trying again "
                      "will not help."));
    EXPECT_FALSE(VOFile(index)); // so that every start says the same
}

TEST_F(PositionTest, GoingToARecordThatDoesNotExistIsReportedOnce) {
    const auto once = ElementsAre(Begins("Function VODBGoto(99) failed, alias : M_MAUANG"));
    EXPECT_FALSE(VOGoto(kMaUang, 99));
    EXPECT_THAT(user.TakeTexts(), once);
    EXPECT_THROW(VOGoto(kMaUang, 99, true), ProgramEnded);
    EXPECT_THAT(user.TakeTexts(), once);
}

TEST_F(PositionTest, AMoveThatCannotWriteTheRecordBackFails) {
    ASSERT_TRUE(CheckRLock(kMaUang));
    VOFieldPut(kMaUang, "NAMA", "Rupiah");
    disk.StopAt(1);
    EXPECT_FALSE(VOGoTop(kMaUang) || VOGoBottom(kMaUang) || VOSkip(kMaUang));
    EXPECT_THAT(user.TakeTexts(),
                ElementsAre(Begins("Function VODBGoTop() failed, alias : M_MAUANG"),
                            Begins("Function VODBGoBottom() failed"), Begins("Function VODBSkip() failed")));
}

TEST_F(PositionTest, AListRowLeadsOnlyToALivingRecord) {
    struct Row {
        Value record;
        Value GetValue(const QString& key) const { return key == "RECNO" ? record : Value(); }
    };
    EXPECT_TRUE(VOGotoLV(kMaUang, nullptr, Row{3}));
    DBServer elsewhere(PathOf(kMaUang));
    VOGoto(elsewhere, 3);
    ASSERT_TRUE(elsewhere.DBRecordHapus(nullptr));

    EXPECT_FALSE(VOGotoLV(kMaUang, nullptr, Row{3}));
    EXPECT_FALSE(VOGotoLV(kMaUang, nullptr, Row{}));
    EXPECT_THAT(user.TakeTexts(), ElementsAre("[VOGotoNoDelete] Record already deleted (3) !",
                                              Begins("[VOGotoLVEx] Failed getting record number")));
}

TEST_F(PositionTest, CountsKeysFromTheNaturalOrderAndReturnsToIt) {
    AddRecord(kMaUang, {{"ID", 50}});
    VOSetOrder(kMaUang, 0);
    VOGoto(kMaUang, 5);
    EXPECT_EQ(VOOrderKeyCount(kMaUang, "KODE"), 16);
    EXPECT_EQ(kMaUang->Order(), 0);
    EXPECT_EQ(kMaUang->Record(), 5);
    EXPECT_EQ(VOOrderKeyCount(kTransa, "TANGGAL"), 0);
}

TEST_F(PositionTest, AGuardReturnsToTheEndOfFileThoughTheTableHasGrown) {
    {
        const PositionGuard guard(kKursMa, "MU_TGL");
        AddRate(kUSD, 15000, 15100);
        VOGoTop(kKursMa);
    }
    EXPECT_TRUE(kKursMa->Eof());
    EXPECT_EQ(VOOrderName(kKursMa), "MAUANG_ID");
}

} // namespace
