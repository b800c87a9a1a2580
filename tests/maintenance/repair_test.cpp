#include <QScopeGuard>
#include <QStyle>
#include <QtEndian>
#include <filesystem>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "data/restore_claim.h"
#include "data/sale_journal.h"
#include "foundation/folders.h"
#include "maintenance/win_repair_db.h"
#include "platform/runtime/text.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/fault_loop.h"
#include "tests/data/support/hooked_disk.h"
#include "tests/maintenance/support/books.h"
#include "tests/platform/system/support/second_process.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

using table::FieldType;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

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

    /// With a fourth record, whole and marked, written past the three counted: an append that was never
    /// committed, as a stop leaves it.
    static QByteArray WithUncounted(const QByteArray& file) {
        const int end = kHeaderLength + 3 * kRecordLength;
        const QByteArray fourth = file.mid(end - kRecordLength, kRecordLength).replace(1, 3, "  4");
        return file.left(end) + fourth + "\x1A";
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
        {WithUncounted(intact), "Ok..."},
        {WithUncounted(With(kLogic, "t")), one_bad, second + "Field Name: PAID", 2},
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
        EXPECT_EQ(sys::IsFile(sandbox.Path("M_SAMPLE.NEW")), findings.needsSwap);
        if (!findings.needsSwap)
            continue;
        EXPECT_THAT(findings.badRecords.front().message, Begins(first_error));
        ASSERT_TRUE(SwapInCleanCopy(nullptr, path));
        EXPECT_EQ(RecordCount(DBServer(path)), records_left);
        EXPECT_EQ(sandbox.Read("M_SAMPLE.OLD"), file);
        EXPECT_FALSE(sys::IsFile(sandbox.Path("M_SAMPLE.NEW"))) << "renamed into the table's place";
    }
}

// Where another program holds an earlier repair's clean copy or the table's index file, the repair asks, and
// No leaves the table as it was, with its index file, and nothing of the repair beside it but the ".OLD"
// copy.
TEST_F(RepairTest, AHeldFileIsAskedAboutAndNoLeavesTheTableAsItWas) {
    const QByteArray damaged = With(kLogic, "?");
    sandbox.Write(kSample, damaged);
    sandbox.Write("M_SAMPLE.NEW", "stale");
    sandbox.Write("M_SAMPLE.CDX", "index");
    const auto asked = [&](const char* file) {
        return testing::ElementsAre(AllOf(Begins("Repair Databases cannot delete this file: "), Holds(file),
                                          Holds("Try again? If not, this table is not repaired and stays as "
                                                "it was.")));
    };
    {
        const HookedDisk disk(HeldByAnotherProgram(HookedDisk::Call::Remove, "M_SAMPLE.NEW"));
        user.Answer(Reply::No);
        const TableFindings findings = Examine();
        EXPECT_EQ(findings.status, "New File Create Error...");
        EXPECT_FALSE(findings.needsSwap);
        EXPECT_THAT(user.TakeTexts(), asked("M_SAMPLE.NEW"));
    }
    EXPECT_EQ(sandbox.Read(kSample), damaged);

    ASSERT_TRUE(Examine().needsSwap);
    {
        const HookedDisk disk(HeldByAnotherProgram(HookedDisk::Call::Remove, "M_SAMPLE.CDX"));
        user.Answer(Reply::No);
        EXPECT_FALSE(SwapInCleanCopy(nullptr, path));
        EXPECT_THAT(user.TakeTexts(), asked("M_SAMPLE.CDX"));
    }
    EXPECT_EQ(sandbox.Read(kSample), damaged);
    EXPECT_EQ(sandbox.Read("M_SAMPLE.CDX"), "index");
    EXPECT_FALSE(sys::IsFile(sandbox.Path("M_SAMPLE.NEW")));
}

// Anyone who may write in the data folder may leave something under the names that the repair writes. Only
// a plain file is of its own and is replaced; anything else is named, and the table stays as it was with
// nothing of the repair beside it, and nothing reached through a link.
TEST_F(RepairTest, WhatStandsUnderTheNamesItWritesIsNamedOrReplacedAsItself) {
    const QByteArray damaged = With(kLogic, "?");
    const QString outside = sandbox.Write("elsewhere/kept.txt", "kept");
    const struct {
        const char* form;
        std::function<bool(const QString& at)> plant; ///< false when this system cannot make it
        const char* told = nullptr;                   ///< null: replaced
    } forms[] = {
        {"plain file", [&](const QString& at) { return !sandbox.Write(at, "stale").isEmpty(); }},
        {"folder", [&](const QString& at) { return QDir().mkpath(sandbox.Path(at + "/inside")); },
         "it is a folder"},
#ifndef Q_OS_WIN
        {"link to a file outside", [&](const QString& at) { return QFile::link(outside, sandbox.Path(at)); },
         "it is a link"},
        {"link to nowhere",
         [&](const QString& at) { return QFile::link(sandbox.Path("gone"), sandbox.Path(at)); },
         "it is a link"},
        {"FIFO", [&](const QString& at) { return ::mkfifo(qPrintable(sandbox.Path(at)), 0666) == 0; },
         "it is no plain file"},
#endif
    };
    for (const char* name : {"M_SAMPLE.NEW", "M_SAMPLE.OLD"}) {
        for (const auto& [form, plant, told] : forms) {
            SCOPED_TRACE(std::string(name) + " a " + form);
            for (const QString& left : sandbox.Names().filter("M_SAMPLE."))
                std::filesystem::remove_all(sandbox.Path(left).toStdString());
            sandbox.Write(kSample, damaged);
            ASSERT_TRUE(plant(name));
            user.TakeTexts();

            const TableFindings findings = Examine();
            const bool swapped = findings.needsSwap && SwapInCleanCopy(nullptr, path);
            EXPECT_EQ(sandbox.Read("elsewhere/kept.txt"), "kept");
            if (!told) {
                EXPECT_TRUE(swapped);
                EXPECT_EQ(RecordCount(DBServer(path)), 2);
                EXPECT_EQ(sandbox.Read("M_SAMPLE.OLD"), damaged);
                EXPECT_EQ(sandbox.Names().filter("M_SAMPLE."), QStringList({"M_SAMPLE.OLD", kSample}));
                continue;
            }
            EXPECT_EQ(findings.status, "Name in the way");
            EXPECT_FALSE(swapped);
            EXPECT_THAT(user.LastText().toStdString(),
                        AllOf(HasSubstr(QDir::toNativeSeparators(sandbox.Path(name)).toStdString()),
                              HasSubstr(told), HasSubstr("stays as it was"), HasSubstr("move or remove")));
            EXPECT_EQ(sandbox.Read(kSample), damaged);
            EXPECT_EQ(sandbox.Names().filter("M_SAMPLE."), QStringList({name, kSample}));
            const QFileInfo planted(sandbox.Path(name));
            EXPECT_TRUE(planted.isSymLink() || planted.isDir() || !planted.isFile()) << "left as it was";
        }
    }

    // Made while the user looks at what the examination found.
    std::filesystem::remove_all(sandbox.Path("M_SAMPLE.OLD").toStdString());
    ASSERT_TRUE(Examine().needsSwap);
    QDir().mkpath(sandbox.Path("M_SAMPLE.OLD/inside"));
    EXPECT_FALSE(SwapInCleanCopy(nullptr, path));
    EXPECT_THAT(user.LastText().toStdString(), HasSubstr("it is a folder"));
    EXPECT_EQ(sandbox.Read(kSample), damaged);
    EXPECT_EQ(sandbox.Names().filter("M_SAMPLE."), QStringList({"M_SAMPLE.OLD", kSample}));
}

#ifndef _WIN32
// Another computer appends a record between the examination and the swap: the swap is refused, with a box,
// and the record stays; examined again, the table is repaired with it.
TEST_F(RepairTest, AWriteAfterTheExaminationIsNeverSwappedAway) {
    sandbox.Write(kSample, With(kLogic, "t"));
    ASSERT_TRUE(Examine().needsSwap);
    SecondProcess other([&] {
        const DBServer sample(path);
        VOAppend(sample);
        VOFieldPut(sample, "ID", 4);
    });
    ASSERT_TRUE(other.Join());
    const QByteArray written = sandbox.Read(kSample);
    EXPECT_FALSE(SwapInCleanCopy(nullptr, path));
    EXPECT_THAT(user.LastText().toStdString(), HasSubstr("changed since it was examined"));
    EXPECT_EQ(sandbox.Read(kSample), written);
    EXPECT_FALSE(sys::IsFile(sandbox.Path("M_SAMPLE.NEW")));

    ASSERT_TRUE(Examine().needsSwap);
    ASSERT_TRUE(SwapInCleanCopy(nullptr, path));
    const DBServer sample(path);
    VOGoBottom(sample);
    EXPECT_EQ(sample.Int("ID"), 4);
    EXPECT_EQ(RecordCount(sample), 3);
}
#endif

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

// A sales table that does not open beside a stopped change's journal: the repair comes first, and the change
// goes back after the swap, or its journal is set aside with a box that names the sale. Never the box of a
// table that does not open, which only this repair can mend.
TEST_F(RepairTest, ADamagedSalesTableBesideAJournalIsRepairedFirst) {
    AddSale(1);
    AddSale(2);
    VOGoto(kTransa, 1);
    const ChangeJournal journal{
        .id = 1, .linesBefore = RecordCount(kTranEx), .images = {ImageOf(kTransa, false)}};
    Must(sys::ReplaceFile(JournalPath(1), EncodeJournal(journal)));
    Must(kTransa->LockRecord());
    VOFieldPut(kTransa, "CATATAN", "new");
    VOCommitDB(kTransa);
    VOUnlockDB(kTransa);
    CloseAllDB();
    const Files books = FilesIn("QZ2DB");
    const QByteArray lines = books["M_TRANEX.QZ2"];
    const auto counted = [&](qint32 more) {
        QByteArray bytes(4, '\0');
        qToLittleEndian(qFromLittleEndian<qint32>(lines.constData() + 4) + more, bytes.data());
        return QByteArray(lines).replace(4, 4, bytes);
    };
    const struct {
        const char* what;
        QByteArray damaged;
        const char *told, *note;
    } cases[] = {
        {"count past the end", counted(3), "The change to transaction ID: 1 was not saved", ""},
        {"cut by 10 bytes", lines.chopped(10), "A stopped change to transaction ID: 1 cannot be put back",
         "new"},
    };
    for (const auto& [what, damaged, told, note] : cases) {
        SCOPED_TRACE(what);
        PutBack("QZ2DB", books);
        sandbox.Write("QZ2DB/M_TRANEX.QZ2", damaged);
        for (const Area& table : {kTransa, kTranEx}) {
            const QString path = PathOf(table);
            if (ExamineTable(nullptr, path, DriverDimensions(path)).needsSwap) {
                EXPECT_TRUE(SwapInCleanCopy(nullptr, path));
            }
        }
        const QString texts = user.TakeTexts().join("|");
        EXPECT_THAT(texts.toStdString(), HasSubstr(told));
        EXPECT_THAT(texts.toStdString(), Not(HasSubstr("Cannot open file")));
        EXPECT_EQ(sys::FindFiles(sandbox.Path("QZ2DB/" + kChangeJournals)).size(), 0u);
        Reopen();
        VOGoto(kTransa, 1);
        EXPECT_EQ(AllTrim(kTransa.Text("CATATAN")), QString(note));
        CloseAllDB();
    }
}

// A stopped change that cannot be put back whole (its journal cannot be removed) stays, and so does the table
// that it lies in: a clean copy taken now would be made of records that a journal may still be put back onto.
TEST_F(RepairTest, ASalesTableBesideAChangeThatStaysIsNotExamined) {
    AddSale(1);
    VOGoto(kTransa, 1);
    const ChangeJournal journal{
        .id = 1, .linesBefore = RecordCount(kTranEx), .images = {ImageOf(kTransa, false)}};
    const QString path = JournalPath(1);
    Must(sys::ReplaceFile(path, EncodeJournal(journal)));
    CloseAllDB();
    const HookedDisk disk([&](HookedDisk::Call call, const QString& at) -> Status {
        const bool removal = call == HookedDisk::Call::Remove || call == HookedDisk::Call::Rename;
        if (removal && sys::FileNameOf(at) == "CHANGE_1.JNL")
            return Failure{Failure::Io, "Operation not permitted", at, EPERM};
        return {};
    });
    for (const Area& table : {kTransa, kTranEx}) {
        SCOPED_TRACE(TableFileName(table).toStdString());
        const QString table_path = PathOf(table);
        const TableFindings findings = ExamineTable(nullptr, table_path, DriverDimensions(table_path));
        EXPECT_EQ(findings.status, "Stopped change left");
        EXPECT_FALSE(findings.needsSwap);
        EXPECT_FALSE(sys::IsFile(sys::WithExtension(table_path, ".NEW")));
        EXPECT_THAT(user.TakeTexts().join("|").toStdString(), HasSubstr("Its journal cannot be removed"));
    }
    EXPECT_TRUE(sys::IsFile(path));
}

// A repair that drops a line moves every line after it down one record: a journal taken of the records past
// it is set aside with the box that names its sale, never written onto the lines that now have its numbers.
TEST_F(RepairTest, AJournalPastADroppedLineIsSetAside) {
    AddSale(1);
    AddRecord(kTransa, {{"ID", 2}});
    for (const char* currency : {"USD", "SGD", "JPY"}) // records 3 to 5
        AddRecord(kTranEx, {{"TRANSA_ID", 2}, {"MU_DARI", currency}});
    VOGoto(kTransa, 2);
    VOGoto(kTranEx, 4);
    const ChangeJournal journal{.id = 2,
                                .linesBefore = RecordCount(kTranEx),
                                .images = {ImageOf(kTransa, false), ImageOf(kTranEx, true)}};
    Must(sys::ReplaceFile(JournalPath(2), EncodeJournal(journal)));
    // Another sale was stored since; the change wrote the second line; the line before it is bad.
    AddRecord(kTranEx, {{"TRANSA_ID", 3}, {"MU_DARI", "AUD"}});
    for (const auto& [record, field, value] : {std::tuple{4, "MU_DARI", "EUR"}, {3, "DBF_VLD", ""}}) {
        VOGoto(kTranEx, record);
        Must(kTranEx->LockRecord());
        VOFieldPut(kTranEx, field, value);
        VOCommitDB(kTranEx);
        VOUnlockDB(kTranEx);
    }
    CloseAllDB();
    // Counting past its end, the table does not open, so the put-back comes after the swap.
    QByteArray lines = sandbox.Read("QZ2DB/M_TRANEX.QZ2");
    QByteArray count(4, '\0');
    qToLittleEndian(qFromLittleEndian<qint32>(lines.constData() + 4) + 3, count.data());
    sandbox.Write("QZ2DB/M_TRANEX.QZ2", lines.replace(4, 4, count));

    const QString path = PathOf(kTranEx);
    const TableFindings findings = ExamineTable(nullptr, path, DriverDimensions(path));
    ASSERT_TRUE(findings.needsSwap);
    EXPECT_TRUE(SwapInCleanCopy(nullptr, path, findings.badRecords));
    EXPECT_THAT(user.TakeTexts().join("|").toStdString(),
                AllOf(HasSubstr("A stopped change to transaction ID: 2 cannot be put back"),
                      HasSubstr("repair moved its records")));
    EXPECT_EQ(sys::FindFiles(sandbox.Path("QZ2DB/" + kChangeJournals)).size(), 0u);
    EXPECT_EQ(sys::FindFiles(sandbox.Path("QZ2DB/" + kSetAsideJournals)).size(), 1u);
    Reopen();
    EXPECT_EQ(Stored(kTranEx, "TRANSA_ID"), QList<int>({1, 1, 2, 2, 3}));
    QStringList currencies;
    ForEachRecord(kTranEx, [&] { currencies << AllTrim(kTranEx.Text("MU_DARI")); });
    EXPECT_EQ(currencies, QStringList({"USD", "SGD", "EUR", "JPY", "AUD"}));
}

// A stopped append leaves records past the header's count that were never committed: the table is sound,
// and the repair takes none of them in.
TEST_F(RepairTest, RecordsThatAStoppedAppendLeftUncountedStayOut) {
    QByteArray two(4, '\0');
    qToLittleEndian<quint32>(2, two.data());
    sandbox.Write(kSample, With(4, two));
    const TableFindings findings = Examine();
    EXPECT_FALSE(findings.needsSwap) << findings.status.toStdString();
    EXPECT_EQ(findings.status, "Ok...");
    EXPECT_EQ(RecordCount(DBServer(path)), 2);
}

// A count garbled far below what the table holds would have the next sale written over the first: the open
// refuses the table. Trying again cannot help, and the start that it stops leaves Data Maintain out of
// reach: the box offers the repair itself, which gives back every record, or else tells how to unpack the
// newest backup; either way the program ends.
TEST_F(RepairTest, ATableCountingFarFewerRecordsThanItHoldsIsRepairedFromItsBox) {
    for (int id = 1; id <= 257; ++id)
        AddRecord(kTransa, {{"ID", id}});
    CloseAllDB();
    const QString path = PathOf(kTransa);
    const QByteArray undercounted = sandbox.Read("QZ2DB/M_TRANSA.QZ2").replace(4, 4, QByteArray(4, '\0'));
    sandbox.Write("QZ2DB/M_TRANSA.QZ2", undercounted);
    const auto told = [&] { return user.TakeTexts().join("|").toStdString(); };

    // Where no repair is at hand, as in the designer: only the way back.
    EXPECT_THROW(Reopen(), ProgramEnded);
    EXPECT_EQ(user.boxes.back().buttons, BoxButtons::Ok);
    EXPECT_THAT(told(), AllOf(HasSubstr("holds more records than its header counts"),
                              HasSubstr("restore a backup"), HasSubstr("The program ends.")));

    SetTableRepair(std::bind_front(RepairAlone, nullptr));
    const auto no_repair = qScopeGuard([] { SetTableRepair({}); });
    user.Answer(Reply::No);
    EXPECT_THROW(Reopen(), ProgramEnded);
    const Box asked = user.boxes.back();
    EXPECT_EQ(asked.buttons, BoxButtons::YesNo);
    EXPECT_EQ(asked.preset, Reply::Yes) << "the repair, which helps, not a try that cannot";
    EXPECT_THAT(asked.text.toStdString(),
                AllOf(HasSubstr(QDir::toNativeSeparators(path).toStdString()), HasSubstr("Repair it now?"),
                      HasSubstr("M_TRANSA.OLD"), HasSubstr("If not, the program ends: keep a copy of")));
    EXPECT_EQ(sandbox.Read("QZ2DB/M_TRANSA.QZ2"), undercounted);

    // With every table closed, only the repair's own hold keeps a restore elsewhere out: one that stopped
    // there half way is asked about first, and No repairs nothing.
    user.TakeTexts();
    Must(sys::ReplaceFile(RestoreMarkPath(Ret_Dir_DB()), "computer=elsewhere\nerasing=yes\n"));
    user.Answer(Reply::Yes);
    user.Answer(Reply::No);
    EXPECT_THROW(Reopen(), ProgramEnded);
    EXPECT_THAT(user.TakeTexts(),
                ElementsAre(Holds("Repair it now?"),
                            AllOf(Holds("stopped half way"), Holds("the table is not repaired"))));
    EXPECT_EQ(sandbox.Read("QZ2DB/M_TRANSA.QZ2"), undercounted);
    EXPECT_FALSE(sys::IsFile(sys::JoinPath(Ret_Dir_DB(), "M_TRANSA.OLD")));
    Must(sys::Disk().Remove(RestoreMarkPath(Ret_Dir_DB())));

    user.Answer(Reply::Yes);
    EXPECT_THROW(Reopen(), ProgramEnded);
    EXPECT_THAT(told(), HasSubstr("The table M_TRANSA.QZ2 is repaired"));
    EXPECT_EQ(sandbox.Read("QZ2DB/M_TRANSA.OLD"), undercounted);
    EXPECT_EQ(RecordCount(DBServer(path)), 257);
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
