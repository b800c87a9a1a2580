#include <QStyle>

#include "foundation/folders.h"
#include "maintenance/win_repair_db.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/fault_loop.h"
#include "tests/maintenance/support/books.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

using table::FieldType;

const QString kSample = "M_SAMPLE.QZ2";
constexpr int kHeaderLength = 32 + 4 * 32 + 1, kRecordLength = 1 + 3 + 1 + 8 + 4;
// Where the fields of the second record lie.
constexpr int kID = kHeaderLength + kRecordLength + 1, kLogic = kID + 3, kDay = kLogic + 1, kMark = kDay + 8;

class RepairTest : public BooksTest {
protected:
    /// Three records.
    RepairTest() {
        Must(table::Create(path, {{"ID", FieldType::Number, 3},
                                  {"PAID", FieldType::Logic, 1},
                                  {"DAY", FieldType::Date, 8},
                                  {"DBF_VLD", FieldType::Character, 4}}));
        {
            const DBServer sample(path);
            for (const int id : {1, 2, 3}) {
                VOAppend(sample);
                VOFieldPut(sample, "ID", id);
            }
        }
        intact = sandbox.Read(kSample);
    }

    QByteArray With(int offset, const QByteArray& bytes) const {
        return QByteArray(intact).replace(offset, bytes.size(), bytes);
    }

    TableFindings Examine(const RepairProgress& progress = {}) {
        return ExamineTable(nullptr, path, DriverDimensions(path), progress);
    }

    const QString path = sandbox.Path(kSample);
    QByteArray intact;
};

TEST_F(RepairTest, DropsExactlyTheBadRecords) {
    const QString one_bad = "Found 1 Bad Record(s)", second = "Bad #Rec: 2 ";
    const struct {
        QByteArray file;
        QString status;
        QString first_error = {};
        int records_left = 0; ///< 0: the table is not to be touched
    } cases[] = {
        {intact, "Ok..."},
        {With(kID - 1, "*"), "Ok..."},
        {With(kID, "1-2"), "Ok..."},
        {With(kDay, "20249999"), "Ok..."},
        {With(kID, "  0").replace(kMark, 4, "    "), one_bad, second + "Not Validated", 2},
        {With(kID, "0.0"), one_bad, second + "Field Name: ID Field Type: N Data: 0.0 [48,46,48]", 2},
        {With(kID, {"1\0002", 3}), one_bad, second + "Field Name: ID Field Type: N Data: 1 [49,0,50]", 2},
        {With(kLogic, "t"), one_bad, second + "Field Name: PAID Field Type: L Data: t [116]", 2},
        {With(kDay, "2024031 "), one_bad, second + "Field Name: DAY", 2},
        {intact.chopped(10), one_bad, "Bad #Rec: 3 Not Validated", 2},
        {With(4, "\xFF\xFF\xFF\xFF"), "Found 1000 Bad Record(s)", "Bad #Rec: 4 Not Validated", 3},
        {With(32 + 11, "X"), "Field Definition Error..."},
        {With(64 + 16, "\2"), "Field Definition Error..."},
        {With(128 + 17, "\1"), "Record Size Error, Calc: 273"},
        {With(10, {"\0", 1}), "Validation failed..."},
        {intact.left(12), "Validation failed..."},
    };
    for (const auto& [file, status, first_error, records_left] : cases) {
        SCOPED_TRACE(qPrintable(status + first_error));
        sandbox.Write(kSample, file);
        const TableFindings findings = Examine();
        EXPECT_EQ(findings.status, status);
        EXPECT_EQ(sandbox.Read(kSample), file);
        ASSERT_EQ(findings.needsSwap, records_left > 0);
        if (!findings.needsSwap)
            continue;
        EXPECT_THAT(findings.badRecords.front().message, Begins(first_error));
        ASSERT_TRUE(SwapInCleanCopy(nullptr, path));
        EXPECT_EQ(RecordCount(DBServer(path)), records_left);
        EXPECT_EQ(sandbox.Read("M_SAMPLE.OLD"), file);
        EXPECT_EQ(sandbox.Read("M_SAMPLE.NEW"), sandbox.Read(kSample));
    }
}

TEST_F(RepairTest, TheCountersNeedNoIDAndOpenAgainAfterACut) {
    const QString counters =
        sandbox.Write("M_TABLID.QZ2", With(kID, "  0").replace(128, 7, "REMARKS").chopped(3));
    const TableFindings findings = ExamineTable(nullptr, counters, DriverDimensions(counters));
    EXPECT_EQ(findings.status, "Ok...");
    ASSERT_TRUE(findings.needsSwap && SwapInCleanCopy(nullptr, counters));
    EXPECT_EQ(RecordCount(DBServer(counters)), 3);
}

TEST_F(RepairTest, ACancelOrAFullDiskLeavesTheTableAlone) {
    const QByteArray damaged = With(kLogic, "?");
    sandbox.Write(kSample, damaged);
    const TableFindings cancelled = Examine([](qint64 record, qint64) { return record < 3; });
    EXPECT_EQ(cancelled.status, "Cancel...");
    EXPECT_FALSE(cancelled.needsSwap);

    ASSERT_TRUE(Examine().needsSwap);
    disk.StopAt(1);
    EXPECT_FALSE(SwapInCleanCopy(nullptr, path));
    EXPECT_EQ(user.waits, 49);
    EXPECT_THAT(user.LastText(), Begins("Cannot copy file"));
    EXPECT_EQ(sandbox.Read(kSample), damaged);
}

TEST_F(RepairTest, WhereverItStopsTheTableIsTheOldOneOrTheCleanOne) {
    const QByteArray damaged = With(kLogic, "?");
    AtEveryFault(
        *this, [&] { sandbox.Write(kSample, damaged); },
        [&] {
            if (Examine().needsSwap)
                SwapInCleanCopy(nullptr, path);
        },
        [&] {
            if (sandbox.Read(kSample) == damaged)
                return;
            EXPECT_EQ(RecordCount(DBServer(path)), 2);
            EXPECT_EQ(sandbox.Read("M_SAMPLE.OLD"), damaged);
        });
}

TEST_F(RepairTest, TheWindowRepairsTheTickedTablesAndTheIndexesFollow) {
    AddSale(1);
    AddRecord(kTransa, {{"CATATAN", "no ID"}});
    AddRecord(kTranEx, {{"CATATAN", "no ID"}});
    WindowDriver driver;
    driver.WhenOpens<WinRepairDB>([&](WinRepairDB& window) {
        ListView& tables = window.oDCLVDatabases;
        tables.ItemStateChanged(tables.FindValueEx("M_TRANEX.QZ2", "NAMAFILE"), kUnchecked);
        tables.FindValue("M_TRANSA.QZ2", "NAMAFILE");
        driver.Click("ButtonRepair");
        EXPECT_EQ(tables.GetItemAttributes(1)->GetText("DBSTATUS"), "Ok...");
        EXPECT_EQ(tables.GetSelectedItem()->GetText("DBSTATUS"), "Found 1 Bad Record(s)");
        EXPECT_EQ(tables.GetSelectedItem()->GetText("DBLASTUPDATE"), "15/03/24");
        const int margins =
            2 * (tables.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tables) + 1);
        for (const char* column : {"DBSIGN", "DBLANGUAGE"}) {
            const QString text = tables.GetSelectedItem()->GetText(column);
            EXPECT_LE(tables.fontMetrics().horizontalAdvance(text) + margins,
                      tables.GetColumn(column)->WidthPixel())
                << text.toStdString() << " is cut short";
        }
        EXPECT_EQ(window.oDCLVErrors.ItemCount(), 1);
        EXPECT_EQ(window.oDCLVFields.GetItemAttributes(1)->GetText("FIELDNAME"), "ID");
        EXPECT_EQ(driver.LayoutFaults(window), QStringList());
        driver.Click("ButtonTutup");
    });
    RepairDatabase(nullptr);
    Reopen();
    EXPECT_EQ(Stored(kTransa, "ID"), QList({1}));
    EXPECT_EQ(Stored(kTranEx, "TRANSA_ID"), QList({1, 1, 0}));
    EXPECT_EQ(VOOrderKeyCount(kTransa, "TANGGAL"), 1);
}

} // namespace
