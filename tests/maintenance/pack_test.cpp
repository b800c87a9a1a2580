#include "maintenance/pack.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>

#include "data/sale_journal.h"
#include "data/table_structure.h"
#include "maintenance/win_db_info.h"
#include "maintenance/win_pack_databases.h"
#include "tests/data/support/endings.h"
#include "tests/maintenance/support/books.h"
#include "tests/platform/system/support/independent_readers.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

using testing::ElementsAre;

class PackTest : public BooksTest {
protected:
    /// Of these lines the first is deleted, the second has no key and the third no append mark; the last has
    /// the key `count`. Those between the fifth and the last are copies of the fifth, appended a batch at a
    /// time: one by one, ten thousand appends would take most of the test.
    void FillLines(int count) {
        DBSharedOpen(nullptr, false);
        const auto append = [](int number) {
            VOAppend(kTranEx);
            VOFieldsPut(kTranEx,
                        {{"TRANSA_ID", number == 2 ? 0 : number}, {"DBF_VLD", number == 3 ? "" : "MTST"}});
        };
        for (int number = 1; number <= 5; ++number)
            append(number);
        // The copies double through a second table until there are enough.
        const QString path = sandbox.Path("FILLER.DBF");
        const Area copies("FILLER");
        ASSERT_TRUE(VOCreate(nullptr, path, kTranEx->Fields()) && VOOpen(path, copies, {}, {}, false));
        ASSERT_OK(copies->AppendFrom(*kTranEx, [] { return kTranEx.Int("TRANSA_ID") == 5; }));
        while (RecordCount(kTranEx) < count - 1) {
            qint64 wanted = count - 1 - RecordCount(kTranEx);
            ASSERT_OK(kTranEx->AppendFrom(*copies, [&] { return wanted-- > 0; }));
            ASSERT_OK(copies->AppendFrom(*kTranEx, [] { return kTranEx.Int("TRANSA_ID") == 5; }));
        }
        VOCloseArea(copies);
        append(count);
        VOGoto(kTranEx, 1);
        VODelete(kTranEx);
    }

    WindowDriver driver;
};

/// Counts the passes of the event loop while it lives: each handles the event that the one before posted.
class EventPasses : public QObject {
public:
    EventPasses() { Post(); }

    int count = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        ++count;
        Post();
        return true;
    }

private:
    void Post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
};

// What a refused save leaves (a header without its mark) must not travel on as a blank sale, whichever way
// the table is packed.
TEST_F(PackTest, EveryPackDropsTheDeletedTheKeylessAndTheUnmarked) {
    for (const int count : {kMostRecordsPackedInPlace, kMostRecordsPackedInPlace + 4}) {
        SCOPED_TRACE(count);
        VOZapDB(kTranEx, nullptr);
        FillLines(count);
        ASSERT_TRUE(VOPackDB(kTranEx, nullptr));
        EXPECT_EQ(RecordCount(kTranEx), count - 3);
        EXPECT_FALSE(VOSeek(kTranEx, 3)) << "the unmarked line";
        EXPECT_TRUE(VOSeek(kTranEx, 4));
        EXPECT_EQ(sandbox.Names("QZ2DB").contains("M_TRANEX.BAK"), count > kMostRecordsPackedInPlace);
    }
}

// Another computer's sale in flight has no mark yet: a pack refused for the table being shared marks nothing.
TEST_F(PackTest, ASharedTableIsRefusedBeforeAnythingIsMarked) {
    AddSale(1);
    DBServer elsewhere(PathOf(kTransa));
    for (const Area& computer : {Area(kTransa), Area(elsewhere)}) {
        ASSERT_TRUE(VOAppend(computer));
        VOFieldPut(computer, "DBF_VLD", "");
        VOCommitDB(computer);
    }

    ASSERT_TRUE(kTransa->IsShared());
    EXPECT_FALSE(VOPackDB(kTransa, nullptr));
    const QStringList told = user.TakeTexts();
    EXPECT_EQ(told.size(), 1);
    EXPECT_THAT(told.join(u'|').toStdString(), testing::HasSubstr("must be open exclusively"));
    EXPECT_EQ(Stored(kTransa, "ID"), QList<int>({1, 0, 0}));
    EXPECT_EQ(ReadWithDbfread(PathOf(kTransa)).deleted.size(), 0u);
}

TEST_F(PackTest, ALargeTableIsMadeAnewAndAZapLeavesNoOlderGeneration) {
    const int count = kMostRecordsPackedInPlace + 4;
    FillLines(count);
    {
        // Each pass costs a round trip to the window system: paced by the clock, which stands still here,
        // not one for each record.
        EventPasses passes;
        ASSERT_TRUE(VOPackDB(kTranEx, nullptr));
        EXPECT_LT(passes.count, count / 10);
    }
    EXPECT_EQ(RecordCount(kTranEx), count - 3);
    EXPECT_TRUE(VOSeek(kTranEx, count));
    EXPECT_EQ(Must(table::ReadDimensions(sandbox.Path("QZ2DB/M_TRANEX.BAK"))).records, count);

    sandbox.Write("QZ2DB/M_TRANEX.B05", "older");
    ASSERT_TRUE(VOZapDB(kTranEx, nullptr));
    EXPECT_EQ(RecordCount(kTranEx), 0);
    EXPECT_EQ(kTranEx->OrderName(), "TRANSA_ID");
    EXPECT_EQ(sandbox.Names("QZ2DB").filter("TRANEX"), QStringList({"M_TRANEX.CDX", "M_TRANEX.QZ2"}));
}

// Where another program holds a file that the new table replaces, the pack asks, and No leaves a table that
// the program goes on with: the old one as it was, or the new one; without its index file once that is
// erased, which the next start builds.
TEST_F(PackTest, AHeldFileIsAskedAboutAndNoLeavesATableWhole) {
    const int count = kMostRecordsPackedInPlace + 4;
    FillLines(count);
    const QString index = sys::WithExtension(PathOf(kTranEx), ".CDX");
    const struct {
        HookedDisk::Call refused;
        const char* held;
        const char* question;
        int records;
        bool indexed;
    } cases[] = {
        {HookedDisk::Call::Remove, "M_TRANEX.CDX", "this table is not packed and stays as it was.", count,
         true},
        {HookedDisk::Call::Rename, "TmpPack.dbf",
         "this table is not packed and stays as it was, without its index file, which the next "
         "start builds.",
         count, false},
        {HookedDisk::Call::Rename, "TmpPack.CDX",
         "this table is packed, without its index file, which the next start builds.", count - 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        const HookedDisk disk(HeldByAnotherProgram(c.refused, c.held));
        user.Answer(Reply::No);
        EXPECT_FALSE(VOPackDB(kTranEx, nullptr));
        EXPECT_THAT(user.TakeTexts(),
                    ElementsAre(testing::AllOf(Begins("Pack cannot "), Holds(c.held),
                                               Holds("Try again? If not, " + QString(c.question)))));
        EXPECT_TRUE(kTranEx.IsOpen());
        EXPECT_EQ(RecordCount(kTranEx), c.records);
        EXPECT_EQ(sys::IsFile(index), c.indexed);
    }
}

// A table and its memo file cannot change names in one step: a large table with one is packed in place, so
// that no hold or stop between two renames leaves it beside the memos of another.
TEST_F(PackTest, ALargeTableWithAMemoFileIsPackedInPlace) {
    const int count = kMostRecordsPackedInPlace + 4;
    const table::Structure fields = {{"ID", table::FieldType::Number, 6},
                                     {"NOTE", table::FieldType::Memo, 10}};
    const Area notes("M_NOTES"), copies("FILLER");
    ASSERT_TRUE(VOCreate(nullptr, sandbox.Path("QZ2DB/M_NOTES.QZ2"), fields) &&
                VOOpen(sandbox.Path("QZ2DB/M_NOTES.QZ2"), notes, {}, {}, false));
    ASSERT_TRUE(VOCreate(nullptr, sandbox.Path("FILLER.DBF"), fields) &&
                VOOpen(sandbox.Path("FILLER.DBF"), copies, {}, {}, false));
    for (const auto& [id, note] : {std::pair{1, "dropped"}, {2, "kept"}, {3, ""}}) {
        VOAppend(notes);
        VOFieldsPut(notes, {{"ID", id}, {"NOTE", note}});
    }
    VOGoto(notes, 1);
    VODelete(notes);
    // The copies of the third double through the second table until there are enough.
    ASSERT_OK(copies->AppendFrom(*notes, [&] { return notes.Int("ID") == 3; }));
    while (RecordCount(notes) < count - 1) {
        qint64 wanted = count - 1 - RecordCount(notes);
        ASSERT_OK(notes->AppendFrom(*copies, [&] { return wanted-- > 0; }));
        ASSERT_OK(copies->AppendFrom(*notes, [&] { return notes.Int("ID") == 3; }));
    }
    VOCloseArea(copies);
    VOAppend(notes);
    VOFieldsPut(notes, {{"ID", count}, {"NOTE", "last"}});
    VOCommitDB(notes);

    const HookedDisk disk(HeldByAnotherProgram(HookedDisk::Call::Rename, "TmpPack.FPT"));
    ASSERT_TRUE(VOPackDB(notes, nullptr));
    EXPECT_EQ(user.TakeTexts(), QStringList());
    EXPECT_EQ(RecordCount(notes), count - 1);
    VOGoto(notes, 1);
    EXPECT_EQ(notes.Text("NOTE"), "kept");
    VOGoto(notes, count - 1);
    EXPECT_EQ(notes.Text("NOTE"), "last");
}

// The pack of a large table makes it anew, which moves the lines past those it drops: a stopped change of a
// sale among them goes back first, while its journal still names them rightly.
TEST_F(PackTest, ALargeSalesTableIsPackedOnlyAfterItsStoppedChangeIsPutBack) {
    const int count = kMostRecordsPackedInPlace + 4;
    AddRecord(kTransa, {{"ID", count}});
    FillLines(count);
    VOGoto(kTransa, RecordCount(kTransa));
    VOGoto(kTranEx, count);
    const ChangeJournal journal{
        .id = count, .linesBefore = count, .images = {ImageOf(kTransa, false), ImageOf(kTranEx, true)}};
    Must(sys::ReplaceFile(JournalPath(count), EncodeJournal(journal)));
    VOFieldPut(kTranEx, "MU_DARI_N", 5);
    VOCommitDB(kTranEx);

    ASSERT_TRUE(VOPackDB(kTranEx, nullptr));
    EXPECT_THAT(user.LastText().toStdString(),
                testing::HasSubstr(
                    QString("The change to transaction ID: %1 was not saved").arg(count).toStdString()));
    EXPECT_TRUE(sys::FindFiles(JournalMask()).empty());
    ASSERT_TRUE(VOSeek(kTranEx, count));
    EXPECT_EQ(kTranEx.Number("MU_DARI_N"), Decimal(0));
}

TEST_F(PackTest, TheWindowLabelsOnlyWhatSucceeded) {
    AddSale(1);
    DBSharedOpen(nullptr, false);
    VOCloseArea(kKursMa);
    VOOpen(PathOf(kKursMa), kKursMa, {}, {}, true);
    WinPackDatabases window(nullptr);
    window.AddDelAll("M_TRANEX");
    window.AddDelAll("M_TRANSA");
    window.AddNoPack("M_TRANSA");
    driver.Open(window);
    EXPECT_EQ(driver.LayoutFaults(window), QStringList());
    driver.Click("ButtonOk");

    const auto label = [&](const Area& table) {
        ListView& list = window.oDCListView1;
        return list.GetItemAttributes(list.FindValueEx(TableFileName(table), "NAMAFILE"))
            ->GetText("PACKED")
            .trimmed();
    };
    EXPECT_EQ(label(kMaUang), "Packed");
    EXPECT_EQ(label(kTranEx), "Zapped");
    EXPECT_EQ(label(kTransa), "[Skip]");
    EXPECT_EQ(label(kTotTra), "[Skip]") << "it is not open";
    EXPECT_EQ(label(kKursMa), "") << "it is open shared";
    EXPECT_EQ(RecordCount(kTransa), 1);
    EXPECT_EQ(RecordCount(kTranEx), 0);
    EXPECT_EQ(window.Result(), 1);
}

TEST(WinDBInfoTest, ListsTheOpenWorkAreas) {
    Office office;
    WindowDriver driver;
    DBSharedClose();
    DBKontroOpen();
    WinDBInfo window;
    driver.Open(window);
    ASSERT_EQ(window.oDCLVInfo.ItemCount(), 2);
    const ListViewItem second = *window.oDCLVInfo.GetItemAttributes(2);
    EXPECT_EQ(second.GetText("ALIAS"), "M_KONTRO");
    EXPECT_EQ(second.GetText("WORKAREA"), "2");
    EXPECT_EQ(second.GetText("PATH"), QDir::toNativeSeparators(Office::PathOf(kKontro)));
}

} // namespace
