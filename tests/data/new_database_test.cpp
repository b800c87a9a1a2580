#include "data/db_server.h"
#include "data/index_definitions.h"
#include "data/scramble.h"
#include "data/tables.h"
#include "platform/system/files.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/office.h"
#include "tests/platform/system/support/independent_readers.h"

namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

class NewDatabaseTest : public OfficeTest {
protected:
    static QString IndexOf(const Area& table) { return sys::WithExtension(PathOf(table), ".CDX"); }
};

TEST_F(NewDatabaseTest, IndependentReadersFindTheFieldsRecordsAndTags) {
    struct Expected {
        Area table;
        int fields, record_length;
        size_t records;
        QString one_field;
        QStringList tags;
    };
    const Expected tables[] = {
        {kKontro, 38, 588, 1, "DRAWER_COM C 24 0", {}},
        {kKursMa, 16, 109, 0, "KURS_JUAL N 11 4", {"MAUANG_ID", "MU_TGL"}},
        {kMaUang, 18, 120, 16, "MU_KALI L 1 0", {"ID", "KODE"}},
        {kSecuri, 18, 230, 1, "SECURI C 80 0", {"ID", "PEMILIK", "USER"}},
        {kTransa, 49, 956, 0, "MU_DARIN05 N 14 2", {"CATATAN", "ID", "TANGGAL", "TGL_PKL"}},
        {kTablID, 2, 23, 2, "LAST_ID N 15 0", {}},
        {kTranEx, 9, 103, 0, "MU_KE_N N 15 2", {"TRANSA_ID"}},
        {kTotTra, 6, 59, 0, "TANGGAL D 8 0", {"MAUANG", "MU_TGL", "MU_TGL_USR", "TANGGAL"}},
        {kKasAwl, 17, 109, 0, "DBF_VLD C 4 0", {"SECURI_ID", "SECURI_TGL", "TANGGAL"}},
        {kPelang, 22, 580, 1, "ALAMAT C 250 0", {"ID", "NAMA"}},
    };
    for (const Expected& expected : tables) {
        SCOPED_TRACE(expected.table.Alias());
        const DbfContent content = ReadWithDbfread(PathOf(expected.table));
        int record_length = 0;
        for (const QString& field : content.fields)
            record_length += field.section(u' ', 2, 2).toInt();
        EXPECT_EQ(content.fields.size(), expected.fields);
        EXPECT_EQ(record_length, expected.record_length);
        EXPECT_TRUE(content.fields.contains(expected.one_field));
        EXPECT_EQ(content.records.size(), expected.records);
        const QString index = IndexOf(expected.table);
        EXPECT_EQ(sys::IsFile(index) ? TagsWithIndexDump(index) : QStringList(), expected.tags);
    }
}

TEST_F(NewDatabaseTest, HoldsTheFirstRecords) {
    const DbfContent currencies = ReadWithDbfread(PathOf(kMaUang));
    EXPECT_EQ(currencies.Column("KODE").join(u' '),
              "IDR SGD MYR USD CNY JPY TWD THB KRW HKD AUD BND INR NZD PHP EUR");
    EXPECT_EQ(currencies.Column("MU_KALI").join(""), "FTTTTTTTTTTTTTTT");
    EXPECT_EQ(currencies.Column("DECIMAL").join(""), "0222222202222222");
    EXPECT_EQ(ReadWithIndexDump(IndexOf(kMaUang), "KODE").at(3), (IndexEntry{"EUR", kEUR}));

    const DbfRecord customer = ReadWithDbfread(PathOf(kPelang)).records.at(0);
    EXPECT_THAT(customer.values(), IsSupersetOf({"-1", "---", "20240315", "01:01:01"}));
    EXPECT_THAT(ReadWithIndexDump(IndexOf(kPelang), "ID", IndexKeyType::Number),
                ElementsAre(IndexEntry{"-1", 1}));
    EXPECT_THAT(ReadWithIndexDump(IndexOf(kSecuri), "PEMILIK"), ElementsAre(IndexEntry{"ADMINISTRATOR", 1}));

    EXPECT_TRUE(kSecuri.Logic("PASSRESET"));
    EXPECT_EQ(PassDecrypt(kSecuri.Bytes("SECURI")).mid(4, 25), "864#######111111111111110");
    EXPECT_EQ(AddCurrency("GBP", "Pound"), 17);
    EXPECT_EQ(AddUser("Siti"), 2);
}

TEST_F(NewDatabaseTest, TheRatesOfACurrencyRunFromTheLatestDate) {
    AddRate(5, 1, 1, Date(2024, 3, 1));
    AddRate(5, 2, 2, Date(2024, 3, 9));
    VOSetOrder(kKursMa, "MU_TGL");
    std::vector<Value> keys;
    ForEachRecord(kKursMa, [&] { keys.push_back(Must(kKursMa->KeyValue())); });
    EXPECT_THAT(keys, ElementsAre(Value("00520240309"), Value("00520240301")));
}

TEST_F(NewDatabaseTest, OnlyCompleteHeadersHaveKeys) {
    const Date day(2024, 3, 1);
    AddRecord(kTransa, {{"ID", 1}, {"TANGGAL", day}, {"CATATAN", "note"}});
    AddRecord(kTransa, {{"ID", 2}, {"TANGGAL", day}});
    AddRecord(kTransa, {{"ID", 3}});
    AddRecord(kTransa, {{"TANGGAL", day}});
    AddRecord(kTransa, {{"ID", 5}, {"TANGGAL", day}, {"DBF_VLD", ""}});
    AddRecord(kTransa, {{"ID", 6}, {"TANGGAL", day}, {"TGL_HAPUS", day}});
    EXPECT_EQ(VOOrderKeyCount(kTransa, "TGL_PKL"), 2);
    EXPECT_EQ(VOOrderKeyCount(kTransa, "CATATAN"), 1);
    EXPECT_EQ(kKasAwl->Tags().at(1),
              (table::Tag{"SECURI_TGL", "PadL(SECURI_ID,3,'0')+DToS(TANGGAL)+Upper(MU)",
                          "!Empty(FIELDGET(1)) .and. TGL_HAPUS==CToD('') .and. !Empty(TANGGAL) .and. "
                          "DBF_VLD == 'MTST'"}));
}

TEST(TableDefinition, AnswersForItsFieldsAndKeepsOnlyRealRules) {
    ScriptedUser user;
    InitDB_Pelang customers;
    EXPECT_EQ(customers.GetFieldLen("nama"), 80);
    EXPECT_THAT(LastWords(user, [&] { customers.GetFieldLen("NAMA "); }),
                Begins("Invalid field request: NAMA "));

    const table::Field name = {"NAMA", table::FieldType::Character, 80};
    EXPECT_THAT(customers.GetFileStruct({"nama", "XYZ"}, {"IGNORED"}), ElementsAre(name));
    EXPECT_EQ(customers.GetFileStruct({"XYZ", "NAMA"}, {"", "TEN_LETTER "}).at(0).name, "TEN_LETTER");
    EXPECT_THAT(LastWords(user, [&] { customers.GetFileStruct({"NAMA"}, {"ELEVEN_LETT"}); }),
                Holds("more than 10 characters (ELEVEN_LETT) !\r\nM_PELANG.QZ2"));

    InitDB_MaUang currencies;
    currencies.AddFieldFillWith("DECIMAL", Value(0));
    currencies.AddFieldChangeName("", "KODE", true);
    ASSERT_EQ(currencies.FieldsFillWith().size(), 1u);
    EXPECT_EQ(currencies.FieldsFillWith()[0].value(), Value(1));
    EXPECT_TRUE(currencies.FieldsChangeName().empty());
}

} // namespace
