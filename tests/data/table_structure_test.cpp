#include "data/table_structure.h"

#include <QDir>

#include "data/db_server.h"
#include "data/index_creation.h"
#include "foundation/globals.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/office.h"

namespace {

using enum table::FieldType;
using testing::ElementsAre;
using StructureTest = OfficeTest;

const table::Structure kOneNumber = {{"N", Number, 8}};

TEST_F(StructureTest, CreatingReplacesTheTableWithItsMemoAndIndexFiles) {
    for (const char* name : {"v1.0/T.DBF", "v1.0/T.FPT", "v1.0/T.CDX", "v1.CDX"})
        sandbox.Write(name, "old");
    ASSERT_TRUE(VOCreate(nullptr, sandbox.Path("v1.0/T.DBF"), kOneNumber));
    EXPECT_THAT(sandbox.Names("v1.0"), ElementsAre("T.DBF"));
    EXPECT_EQ(sandbox.Read("v1.CDX"), "old");

    EXPECT_FALSE(VOCreate(nullptr, sandbox.Path("none/T.DBF"), kOneNumber));
    EXPECT_THAT(user.LastText(), Begins("[VOCreate:lRetCode] Failed creating file : "));
}

TEST_F(StructureTest, ARefusedNameOrStructureLeavesTheOldFile) {
    for (const QString& name :
         {sandbox.Write("A B.DBF", "old"), QString("sub\\T.DBF"), QString("\\\\pc\\T.DBF")}) {
        EXPECT_FALSE(VOCreate(nullptr, name, kOneNumber));
        EXPECT_EQ(user.LastText(), "[VOCreate] Invalid File Name : " + QDir::toNativeSeparators(name) + " !");
    }
    EXPECT_EQ(sandbox.Read("A B.DBF"), "old");

    const std::pair<table::Structure, QString> cases[] = {
        {{}, " Invalid Structure Info [Empty Structure] !"},
        {{{"ELEVEN_LETT", Logic, 1}}, " Invalid Field Name 'ELEVEN_LETT' !"},
        {{{"A", table::FieldType('X'), 1}}, "[Field: A] Invalid FIELD Type 'X' !"},
        {{{"M", Memo, 0}, {"A", Number, 20}}, "[Field: A] [Type: N] Invalid FIELD Length '20' !"},
        {{{"A", Character, 10, 2}}, "[Field: A] [Type: C] Invalid Field Decimal '2' !"},
        {{{"A", Logic, 1}, {"a", Logic, 1}, {"A", Logic, 1}}, " Duplicate Field Name 'A' !"},
    };
    const QString path = sandbox.Write("T.DBF", "old");
    for (const auto& each : cases)
        EXPECT_THAT(LastWords(user, [&] { VOCreate(nullptr, path, each.first); }),
                    Begins("[T.DBF]" + each.second));
    EXPECT_FALSE(VOCreate(nullptr, path, {{"A", Logic, 1}, {"a", Logic, 1}}));
    EXPECT_EQ(sandbox.Read("T.DBF"), "old");
}

TEST_F(StructureTest, AMemoFieldMayAskForAnyLength) {
    ASSERT_TRUE(VOCreate(nullptr, "T.DBF", {{"A", Memo, 0}, {"B", Memo, 4000}}));
    EXPECT_THAT(DBServer("T.DBF")->Fields(),
                ElementsAre(table::Field{"A", Memo, 10}, table::Field{"B", Memo, 10}));
}

TEST_F(StructureTest, PicksFieldsOfAnOpenTable) {
    EXPECT_THAT(VORetStruct(kMaUang, nullptr, {"kode", "NONE"}),
                ElementsAre(table::Field{"KODE", Character, 3}));
    EXPECT_EQ(VORetStruct(kKursMa, nullptr, "KURS_BELI", "BUY"), (table::Field{"BUY", Number, 11, 4}));
    EXPECT_EQ(VORetStruct(kKursMa, nullptr, "NONE"), std::nullopt);
}

TEST_F(StructureTest, CarriesTheHeaderMarkOverUnlessTheNewFileIsInUse) {
    const QString old_file = sandbox.Write("OLD", QByteArray(24, 'o') + "ABC");
    EXPECT_TRUE(VOCopyMarkHeader(nullptr, old_file, sandbox.Write("NEW", QByteArray(30, 'n'))));
    EXPECT_EQ(sandbox.Read("NEW"), QByteArray(24, 'n') + QByteArray("ABC\0nn", 6));
    EXPECT_FALSE(VOCopyMarkHeader(nullptr, old_file, PathOf(kMaUang)));
    EXPECT_EQ(user.LastText(), "Error opening file: " + QDir::toNativeSeparators(PathOf(kMaUang)) + " !");
}

TEST_F(StructureTest, DeletingWithoutTheLockIsReported) {
    EXPECT_FALSE(VODelete(kMaUang));
    user.onBox = [](const Box&) { CheckRLock(kMaUang); };
    EXPECT_TRUE(VODelete(kMaUang, nullptr, true));
    EXPECT_EQ(user.LastText(), "System failed delete rec# 1 (M_MAUANG.DBF) !");
}

class IndexCreationTest : public OfficeTest {
protected:
    struct View : ProgressView {
        explicit View(QStringList& shown) : shown(shown) {}
        void ShowInfo(const QString& text) override { shown << text; }
        void ShowRecord(const QString& text) override { shown << text; }
        void ShowPercent(int percent) override { shown.back() += QString(" %1%").arg(percent); }
        QStringList& shown;
    };

    IndexCreationTest() {
        VOCreate(nullptr, "WORK.DBF", kOneNumber);
        VOOpen("WORK.DBF", work_, {}, sandbox.Path(), false);
    }
    ~IndexCreationTest() override { SetProgressBoxOpener({}); }

    void GrowTo(int count) {
        while (RecordCount(work_) < count)
            VOAppend(work_);
    }

    const Area work_ = "WORK";
    const QString index_ = sandbox.Path("WORK.CDX");
    QStringList shown_;
    View view_{shown_};
};

TEST_F(IndexCreationTest, ProgressIsThrottled) {
    for (const auto& [records, steps] : {std::pair(100, 0), {101, 10}, {10'000, 10}, {10'001, 100}}) {
        GrowTo(records);
        shown_.clear();
        EXPECT_TRUE(IndexCreateOrder(work_, nullptr, &view_, {"N", "N"}, index_));
        EXPECT_EQ(shown_.size(), steps) << records;
    }
    EXPECT_EQ(shown_.back(), "10000 99%");
}

TEST_F(IndexCreationTest, AWorkTableGetsAProgressBoxOfItsOwn) {
    SetProgressBoxOpener([&](QObject*) { return std::make_unique<View>(shown_); });
    GrowTo(200);
    EXPECT_TRUE(VOCreateOrder("WORK", nullptr, nullptr, {"BY_N", "N", "N > 0"}, index_));
    EXPECT_THAT(shown_.mid(0, 2), ElementsAre("BY_N,  N", "Record : 20 / 200 10%"));
    EXPECT_EQ(ErrorRemarkGet(), "");

    EXPECT_THROW(VOCreateOrder("WORK", nullptr, nullptr, {"BAD", "N", "NONE > 0"}, index_), ProgramEnded);
    EXPECT_THAT(QString(sandbox.Read("VOError.log")), Holds("Remarks          : NONE > 0"));
}

TEST_F(IndexCreationTest, ATagThatFailedIsReportedThoughTheFileExists) {
    ASSERT_TRUE(IndexCreateOrder(work_, nullptr, nullptr, {"FIRST", "N"}, index_));
    disk.StopAt(1);
    EXPECT_FALSE(IndexCreateOrder(work_, nullptr, nullptr, {"SECOND", "N"}, index_));
    EXPECT_EQ(user.LastText(),
              "Alias: WORK, Error creating index file: " + QDir::toNativeSeparators(index_) + " !");
}

TEST_F(IndexCreationTest, AnIndexFileCompletesItsNames) {
    IndexFile file;
    file.Path(sandbox.Path("QZ2DB"));
    file.File("M_KURSMA");
    file.FileDB("ABC");
    EXPECT_EQ(QStringList({file.File(), file.FileDB(), file.Alias()}),
              QStringList({"M_KURSMA.cdx", "ABC.dbf", "ABC"}));
    EXPECT_FALSE(file.IsMustCreate());
    file.File("M_KONTRO");
    EXPECT_TRUE(file.IsMustCreate());
}

} // namespace
