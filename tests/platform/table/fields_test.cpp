#include "tests/platform/system/support/fake_clock.h"
#include "tests/platform/system/support/independent_readers.h"
#include "tests/platform/table/support/sample_table.h"

namespace {

using namespace table;
using FieldType::Character, FieldType::Number, FieldType::Logic, FieldType::Memo;
using testing::ElementsAre;

const Structure kAllTypes{{"TEXT", Character, 5},   {"LONG_TEXT1", Character, 300},
                          {"AMOUNT", Number, 8, 2}, {"DAY", FieldType::Date, 8},
                          {"FLAG", Logic, 1},       {"NOTE", Memo, 10}};

class FieldsTest : public testing::Test {
protected:
    FieldsTest() {
        Must(Create(path_, kAllTypes));
        area_ = Must(WorkArea::Open(path_));
        Must(area_->Append());
    }

    FakeClock clock_;
    Sandbox sandbox_;
    QString path_ = sandbox_.Path("TYPES.QZ2");
    SampleTable::Area area_;
};

TEST_F(FieldsTest, EveryTypeReadsBackHereAndInAnIndependentReader) {
    const QString memo = QString("Übung\r\n").repeated(40), wide(300, u'x');
    const std::vector<Value> values{"Çafé ", wide, -1234.5_d, Date(2024, 2, 29), true, memo};
    for (int i = 0; i < std::ssize(values); ++i)
        ASSERT_OK(area_->Put(i + 1, values[i]));
    ASSERT_OK(area_->Append());
    ASSERT_OK(area_->Append());
    ASSERT_OK(area_->Put(u"note", "gone"));
    ASSERT_OK(area_->Delete());

    area_.reset();
    area_ = Must(WorkArea::Open(path_, {.readOnly = true}));
    EXPECT_EQ(area_->Fields(), kAllTypes);
    for (int i = 0; i < std::ssize(values); ++i)
        EXPECT_EQ(Must(area_->Get(i + 1)), values[i]);
    EXPECT_EQ(Must(area_->Get(u"Amount")).AsNumber().ToString(), "-1234.50");

    const DbfContent content = ReadWithDbfread(path_);
    EXPECT_THAT(content.fields, ElementsAre("TEXT C 5 0", "LONG_TEXT1 C 300 0", "AMOUNT N 8 2", "DAY D 8 0",
                                            "FLAG L 1 0", "NOTE M 10 0"));
    EXPECT_THAT(content.Column("TEXT"), ElementsAre("Çafé", ""));
    EXPECT_THAT(content.Column("LONG_TEXT1"), ElementsAre(wide, ""));
    EXPECT_THAT(content.Column("AMOUNT"), ElementsAre("-1234.50", ""));
    EXPECT_THAT(content.Column("DAY"), ElementsAre("20240229", ""));
    EXPECT_THAT(content.Column("FLAG"), ElementsAre("T", ""));
    EXPECT_THAT(content.Column("NOTE"), ElementsAre(memo, ""));
    EXPECT_EQ(content.deleted.at(0)["NOTE"], "gone");
}

TEST_F(FieldsTest, APutIsFittedToItsFieldOrRefusedWithoutAChange) {
    ASSERT_OK(area_->Put(u"TEXT", "too long"));
    ASSERT_OK(area_->Put(u"AMOUNT", -0.004_d));
    EXPECT_EQ(area_->GetBytes(3), "    0.00");
    ASSERT_OK(area_->Put(u"AMOUNT", 2.345_d));

    const std::pair<QString, Value> refused[] = {{"AMOUNT", 99999.995_d},
                                                 {"AMOUNT", -10000},
                                                 {"AMOUNT", 99999999999999999999999999999999999999_d},
                                                 {"AMOUNT", "1"},
                                                 {"TEXT", "€"},
                                                 {"TEXT", 1},
                                                 {"NOTE", "€"},
                                                 {"NOTE", 1},
                                                 {"DAY", Value()},
                                                 {"FLAG", 1}};
    for (const auto& [name, value] : refused)
        EXPECT_EQ(FailureKind(area_->Put(name, value)), Failure::Invalid) << name << ' ' << value.ToText();
    EXPECT_EQ(Must(area_->Get(u"TEXT")), "too l");
    EXPECT_EQ(Must(area_->Get(u"AMOUNT")), 2.35_d);
    EXPECT_EQ(FailureKind(area_->Put(u"NONE", 1)), Failure::Missing);
    EXPECT_EQ(FailureKind(area_->Get(7)), Failure::Missing);
}

TEST_F(FieldsTest, EveryByteSurvivesInACharacterField) {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    ASSERT_OK(area_->PutBytes(2, bytes));
    ASSERT_OK(area_->Skip(0));
    EXPECT_EQ(area_->GetBytes(2), bytes.leftJustified(300));
    EXPECT_TRUE(sandbox_.Read("TYPES.QZ2").contains(bytes));
}

TEST_F(FieldsTest, AnExpressionReadsTheRecordBuffer) {
    const Expression sum = Must(area_->Compile(u"types->Amount + Len(NOTE) + FieldGet(3)"));
    ASSERT_OK(area_->Put(u"AMOUNT", 10));
    ASSERT_OK(area_->Put(u"NOTE", "abc"));
    EXPECT_EQ(sum.Evaluate(), 23);
    ASSERT_OK(area_->Skip());
    EXPECT_EQ(sum.Evaluate(), 0);
}

TEST_F(FieldsTest, TheHeaderIsStandardAndLeavesBytes24To27Alone) {
    area_.reset();
    sandbox_.Write("TYPES.QZ2", sandbox_.Read("TYPES.QZ2").replace(24, 4, "MARK"));
    area_ = Must(WorkArea::Open(path_, SampleTable::kExclusive));
    ASSERT_OK(area_->Zap());
    ASSERT_OK(area_->Append());
    ASSERT_OK(area_->Pack());
    ASSERT_OK(area_->Append());
    EXPECT_EQ(area_->HeaderLength(), 225);
    EXPECT_EQ(area_->RecordLength(), 333);
    area_.reset();

    const QByteArray file = sandbox_.Read("TYPES.QZ2");
    EXPECT_EQ(file.left(12).toHex(' '), "f5 7c 03 0f 02 00 00 00 e1 00 4d 01");
    EXPECT_EQ(file.mid(24, 6), QByteArray("MARK\0\2", 6));
    EXPECT_EQ(file.mid(225 + 2 * 333), "\x1A");
}

TEST_F(FieldsTest, CreateRefusesWhatNoTableCanHoldAndATableInUse) {
    const Structure bad[] = {{},
                             {{"", Character, 1}},
                             {{"ELEVEN_LONG", Character, 1}},
                             {{"A", Character, 1}, {"a", Logic, 1}},
                             {{"A", Character, 0}},
                             {{"A", Character, 40000}, {"B", Character, 40000}},
                             {{"A", Number, 3, 2}},
                             {{"A", FieldType::Date, 6}},
                             {{"A", static_cast<FieldType>('X'), 1}}};
    for (const Structure& structure : bad)
        EXPECT_EQ(FailureKind(Create(sandbox_.Path("BAD.DBF"), structure)), Failure::Invalid);
    EXPECT_EQ(FailureKind(Create(path_, kAllTypes)), Failure::InUse);
    EXPECT_THAT(sandbox_.Names(), ElementsAre("TYPES.FPT", "TYPES.QZ2"));
}

} // namespace
