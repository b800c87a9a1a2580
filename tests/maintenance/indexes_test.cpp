#include "maintenance/indexes.h"

#include <QDir>

#include "data/db_server.h"
#include "data/shared_tables.h"
#include "data/table_structure.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "foundation/system_info.h"
#include "maintenance/win_indexes.h"
#include "platform/system/files.h"
#include "platform/table/bytes.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/hooked_disk.h"
#include "tests/data/support/office.h"
#include "tests/data/support/watched_disk.h"
#include "tests/platform/system/support/independent_readers.h"
#include "tests/ui/framework/support/window_driver.h"

namespace {

using testing::ElementsAre;

class IndexesTest : public OfficeTest {
protected:
    IndexesTest() { CloseAllDB(); }

    /// "M_KURSMA Finish ..." for each row.
    static QStringList Rows(const WinIndexes& window) {
        QStringList rows;
        for (const ListRow& row : window.oDCListView1.aDataLV())
            rows << row.cells[1].AsText() + " " + row.cells[3].AsText();
        return rows;
    }

    void Open(WinIndexes& window, const QStringList& aliases) {
        window.cShareFolder = Ret_Dir_DB();
        for (const QString& alias : aliases)
            window.AddIndex(DataIndexFile(alias));
        driver.Open(window);
    }

    WindowDriver driver;
};

TEST_F(IndexesTest, EnterRebuildsEveryFileAndEnterCloses) {
    for (int id = 1; id <= 150; ++id)
        AddRecord(kTransa, {{"ID", id}, {"TANGGAL", sys::Today()}});
    sandbox.Write("QZ2DB/M_TRANSA.CDX", "damaged");
    driver.WhenOpens<WinIndexes>([&](WinIndexes& window) {
        driver.Press(Qt::Key_Escape);
        EXPECT_FALSE(window.close());
        driver.Press(Qt::Key_Return);
        EXPECT_THAT(Rows(window), testing::AllOf(testing::SizeIs(8), testing::Each(Holds(" Finish ..."))));
        EXPECT_EQ(window.oDCProsesRecord.Caption(), "150");
        EXPECT_EQ(window.StartTime(), "10:30:00");
        EXPECT_EQ(window.windowTitle(),
                  "Create file : " + QDir::toNativeSeparators(Ret_Dir_DB() + "/M_SECURI.cdx"));
        EXPECT_EQ(driver.LayoutFaults(window), QStringList());
        EXPECT_TRUE(IsProsesIndexes());
        driver.Press(Qt::Key_Return);
    });
    Indexes_Create(nullptr, true, true, false);

    EXPECT_FALSE(IsProsesIndexes());
    EXPECT_EQ(user.TakeTexts(), QStringList());
    const QString index = sandbox.Path("QZ2DB/" + sandbox.Names("QZ2DB").filter("M_TRANSA.cdx").value(0));
    EXPECT_THAT(TagsWithIndexDump(index), ElementsAre("CATATAN", "ID", "TANGGAL", "TGL_PKL"));
    EXPECT_EQ(ReadWithIndexDump(index, "ID", IndexKeyType::Number).size(), 150u);
}

// A rebuild that erases every index file first stops, on No, at one that another program holds: no window
// opens, the files that it had not reached stay as they were, and the program goes on.
TEST_F(IndexesTest, AHeldIndexFileStopsARebuildThatErasesFirst) {
    const QStringList aliases = Indexes_Files();
    const auto index_files = [&] { return sandbox.Names("QZ2DB").filter(".cdx", Qt::CaseInsensitive); };
    QStringList kept = index_files();
    kept.removeIf(
        [&](const QString& name) { return name.startsWith(aliases[0] + ".", Qt::CaseInsensitive); });
    {
        const HookedDisk disk(HeldByAnotherProgram(HookedDisk::Call::Remove, aliases[1] + ".CDX"));
        user.Answer(Reply::No);
        EXPECT_FALSE(Indexes_Create(nullptr, true, false, false));
    }
    EXPECT_THAT(
        user.TakeTexts(),
        ElementsAre(testing::AllOf(
            Begins("Create Indexes cannot delete this file: "), Holds(aliases[1]),
            Holds("Try again? If not, no index is built: the index files not yet deleted stay as they "
                  "were, and the start builds the missing ones."))));
    EXPECT_EQ(index_files(), kept);
    EXPECT_FALSE(IsProsesIndexes());
}

TEST_F(IndexesTest, TheAutomaticRunBuildsWhatIsMissingWithoutAKey) {
    ASSERT_TRUE(EraseIndexFile(nullptr, "M_MAUANG", "Create Indexes", {}));
    sandbox.Write("QZ2DB/M_TOTTRA.CDX", "untouched");
    Indexes_Create(nullptr, false, true, true);
    EXPECT_EQ(VOOrderKeyCount(DBServer(PathOf(kMaUang)), "KODE"), 16);
    EXPECT_EQ(sandbox.Read("QZ2DB/M_TOTTRA.CDX"), "untouched");
    EXPECT_FALSE(IsProsesIndexes());
}

TEST_F(IndexesTest, AMovedRowKeepsItsFile) {
    sandbox.Write("QZ2DB/M_KURSMA.CDX", "untouched");
    ASSERT_TRUE(EraseIndexFile(nullptr, "M_PELANG", "Create Indexes", {}));
    WinIndexes window(nullptr);
    Open(window, {"M_KURSMA", "M_MAUANG", "M_PELANG"});
    ListView& list = window.oDCListView1;
    EXPECT_TRUE(list.GetItemAttributes(3)->Disabled);
    list.ItemStateChanged(1, kUnchecked);
    list.SetFocusOnFirstItem();
    list.MovingItemDown();

    window.ButtonStart();
    EXPECT_THAT(Rows(window), ElementsAre("M_MAUANG Finish ...", "M_KURSMA ...", "M_PELANG Finish ..."));
    EXPECT_EQ(sandbox.Read("QZ2DB/M_KURSMA.CDX"), "untouched");
}

TEST_F(IndexesTest, ComputersShareTheFilesAndOnlyTheLastGoesOn) {
    IndexCoordination first(nullptr);
    first.cShareFolder = Ret_Dir_DB();
    const QStringList announced = {"M_KURSMA", "M_MAUANG", "M_PELANG"};
    first.ProsesAnnounce(
        {DataIndexFile(announced[0]), DataIndexFile(announced[1]), DataIndexFile(announced[2])});
    first.ProsesUpdate(DataIndexFile("M_KURSMA"), false, true);
    first.ProsesLeave();

    WinIndexes window(nullptr);
    Open(window, Indexes_Files());
    const DBServer other(sandbox.Path("QZ2DB/FILEIDX.VLD"));
    VOGoto(other, 2);
    Must(other->LockRecord());
    window.ButtonStart();
    EXPECT_THAT(Rows(window), ElementsAre("M_MAUANG ___Skip___", "M_PELANG Finish ..."));
    EXPECT_EQ(LastWords(user, [&] { window.ButtonStart(); }),
              "Index Process still running on other PC/Computer!\r\nThe program ends.");
}

// Another computer took the file since this one looked: past the wait the user is asked, and No leaves it
// to the other with nothing noted; Yes, once the other has let go, takes it.
TEST_F(IndexesTest, AFileTakenElsewhereMeanwhileIsAskedAbout) {
    IndexCoordination coordination(nullptr);
    coordination.cShareFolder = Ret_Dir_DB();
    const IndexFile file = DataIndexFile("M_KURSMA");
    coordination.ProsesAnnounce({file});
    const DBServer other(sandbox.Path("QZ2DB/FILEIDX.VLD"));
    VOGoto(other, 1);
    Must(other->LockRecord());
    user.Answer(Reply::No);
    EXPECT_FALSE(coordination.ProsesUpdate(file, true, false));
    EXPECT_THAT(user.TakeTexts(),
                ElementsAre(testing::AllOf(Holds("record locked"), Holds("If not, this file is skipped."))));
    VOGoto(other, 1);
    EXPECT_EQ(other.Text("PROSES"), "");

    user.Answer(Reply::Yes);
    user.onBox = [&](const Box&) { EXPECT_OK(other->UnlockAll()); };
    EXPECT_TRUE(coordination.ProsesUpdate(file, true, false));
    user.onBox = {};
    EXPECT_TRUE(coordination.ProsesUpdate(file, false, true));
    VOGoto(other, 1);
    EXPECT_EQ(other.Text("PROSES"), VOGetComputerName().trimmed());
    EXPECT_TRUE(other.Logic("CREATED"));
    coordination.ProsesLeave();
}

// Where the outcome cannot be noted past another computer's latch, No lets go of the file all the same, with
// nothing noted: another computer may build it.
TEST_F(IndexesTest, AFileWhoseOutcomeIsNotNotedIsLetGo) {
    IndexCoordination coordination(nullptr);
    coordination.cShareFolder = Ret_Dir_DB();
    const IndexFile file = DataIndexFile("M_KURSMA");
    ASSERT_TRUE(coordination.ProsesAnnounce({file}));
    ASSERT_TRUE(coordination.ProsesUpdate(file, true, false));
    const QString table = sandbox.Path("QZ2DB/" + IndexCoordination::kFileName);
    {
        auto latch = Must(sys::Disk().Open(table, {.access = sys::Access::ReadWrite}));
        EXPECT_OK(latch->Lock(table::kLockBase, 1, sys::LockKind::Exclusive, sys::Wait::No));
        user.Answer(Reply::No);
        EXPECT_FALSE(coordination.ProsesUpdate(file, false, true));
    }
    EXPECT_THAT(user.TakeTexts(), ElementsAre(Holds("If not, nothing is saved yet.")));
    const DBServer other(table);
    VOGoto(other, 1);
    EXPECT_OK(other->LockRecord());
    EXPECT_FALSE(other.Logic("CREATED"));
    coordination.ProsesLeave();
}

// Another computer stopped in a write of the table keeps the file's record out while it is looked for: No
// skips the file, with nothing noted, and lets go of a file taken before; also where the other has gone on by
// the time of the answer, the area standing on another file's record.
TEST_F(IndexesTest, AFileKeptOutByAnotherComputerIsSkippedOnNo) {
    const QString table = sandbox.Path("QZ2DB/" + IndexCoordination::kFileName);
    const IndexFile file = DataIndexFile("M_KURSMA"), second = DataIndexFile("M_MAUANG");
    const auto stopped_writers_latch = [&] {
        {
            const DBServer writer(table);
            VOGoto(writer, 2); // the other file's
            EXPECT_TRUE(CheckRLock(writer));
            for (const bool mark : {true, false}) {
                EXPECT_OK(mark ? writer->Delete() : writer->Recall());
                EXPECT_TRUE(VOCommitDB(writer));
            }
        }
        auto latch = Must(sys::Disk().Open(table, {.access = sys::Access::ReadWrite}));
        EXPECT_OK(latch->Lock(table::kLockBase, 1, sys::LockKind::Exclusive, sys::Wait::No));
        return latch;
    };
    const struct {
        const char* name;
        bool taken_before;
        std::function<bool(IndexCoordination&)> act;
        bool gone_at_the_box = false;
    } cases[] = {
        {"checked", false, [&](IndexCoordination& coordination) { return coordination.ProsesCheck(file); }},
        {"the second checked as the other goes on", false,
         [&](IndexCoordination& coordination) { return coordination.ProsesCheck(second); }, true},
        {"taken", false,
         [&](IndexCoordination& coordination) { return coordination.ProsesUpdate(file, true, false); }},
        {"noted", true,
         [&](IndexCoordination& coordination) { return coordination.ProsesUpdate(file, false, true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IndexCoordination coordination(nullptr);
        coordination.cShareFolder = Ret_Dir_DB();
        ASSERT_TRUE(coordination.ProsesAnnounce({file, second}));
        if (c.taken_before) {
            ASSERT_TRUE(coordination.ProsesUpdate(file, true, false));
        }
        {
            std::unique_ptr<sys::File> latch = stopped_writers_latch();
            if (c.gone_at_the_box)
                user.onBox = [&](const Box&) { latch.reset(); };
            user.Answer(Reply::No);
            EXPECT_FALSE(c.act(coordination));
            user.onBox = {};
        }
        EXPECT_THAT(user.TakeTexts(), ElementsAre(Holds("If not, this file is skipped.")));
        {
            const DBServer other(table);
            VOGoto(other, 1);
            EXPECT_OK(other->LockRecord()); // let go of, or never taken
            EXPECT_EQ(other.Text("PROSES"), c.taken_before ? VOGetComputerName().trimmed() : "");
            EXPECT_FALSE(other.Logic("CREATED"));
        }
        coordination.ProsesEnd();
    }
}

// Another computer's latch keeps out the commit, or the append, of the second row of the announcement: No
// takes the table away with the row committed before and builds nothing, and Start pressed again builds every
// file.
TEST_F(IndexesTest, AnAnnouncementRefusedMidwayIsTakenAwayAndTheNextRebuildRuns) {
    const QStringList files = {"M_KURSMA", "M_MAUANG", "M_PELANG"};
    const QString table = sandbox.Path("QZ2DB/" + IndexCoordination::kFileName);
    const struct {
        const char* name;
        int records_locked; ///< before the refused latch: each append locks its row's record under its latch
        int latch;          ///< the refused one of the latches since
        QString if_not;
    } cases[] = {
        {"commit", 2, 1, "If not, nothing is saved yet."},
        {"append", 1, 2, "If not, no index file is built."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& file : files)
            sandbox.Write("QZ2DB/" + file + ".CDX", "untouched");
        std::unique_ptr<sys::File> latch;
        int records_locked = 0;
        int latches = 0;
        bool latched = false;
        const WatchedDisk watched([&](const WatchedDisk::Event& event) {
            if (event.call != WatchedDisk::Call::Lock || event.kind != sys::LockKind::Exclusive ||
                sys::FileNameOf(event.path).compare(IndexCoordination::kFileName, Qt::CaseInsensitive) != 0)
                return;
            if (event.offset != table::kLockBase) {
                ++records_locked;
                latches = 0;
            } else if (records_locked == c.records_locked && ++latches == c.latch &&
                       !std::exchange(latched, true)) {
                latch = Must(sys::Disk().Open(table, {.access = sys::Access::ReadWrite}));
                EXPECT_OK(latch->Lock(table::kLockBase, 1, sys::LockKind::Exclusive, sys::Wait::No));
            }
        });
        WinIndexes window(nullptr);
        Open(window, files);
        user.Answer(Reply::No);
        user.onBox = [&](const Box&) { latch.reset(); };
        window.ButtonStart();
        user.onBox = {};
        ASSERT_TRUE(latched);
        EXPECT_THAT(user.TakeTexts(), ElementsAre(Holds(c.if_not)));
        EXPECT_FALSE(sys::IsFile(table));
        for (const QString& file : files)
            EXPECT_EQ(sandbox.Read("QZ2DB/" + file + ".CDX"), "untouched") << file.toStdString();
        EXPECT_THAT(Rows(window), ElementsAre("M_KURSMA ...", "M_MAUANG ...", "M_PELANG ..."));

        window.ButtonStart();
        EXPECT_THAT(Rows(window),
                    ElementsAre("M_KURSMA Finish ...", "M_MAUANG Finish ...", "M_PELANG Finish ..."));
        EXPECT_EQ(user.TakeTexts(), QStringList());
        window.ButtonStart();
        EXPECT_TRUE(window.IsClosed());
        EXPECT_FALSE(sys::IsFile(table));
    }
}

// An append of the announcement that fails for a reason no wait mends is tried once more, and then told: the
// table is taken away and nothing is built, with no box left asking until it goes through.
TEST_F(IndexesTest, AnAnnouncementsAppendThatKeepsFailingIsToldAndBuildsNothing) {
    int refused = 0;
    const HookedDisk disk([&](HookedDisk::Call call, const QString& at) -> Status {
        if (call != HookedDisk::Call::Lock ||
            sys::FileNameOf(at).compare(IndexCoordination::kFileName, Qt::CaseInsensitive) != 0 ||
            ++refused > 2)
            return {};
        return Failure{Failure::Io, "The disk refused", at};
    });
    IndexCoordination coordination(nullptr);
    coordination.cShareFolder = Ret_Dir_DB();
    EXPECT_FALSE(coordination.ProsesAnnounce({DataIndexFile("M_KURSMA")}));
    EXPECT_THAT(user.TakeTexts(),
                ElementsAre(Begins("System failed adding new record to file FILEIDX.DBF !")));
    EXPECT_FALSE(sys::IsFile(sandbox.Path("QZ2DB/" + IndexCoordination::kFileName)));
}

TEST_F(IndexesTest, AFailedFileIsErasedAndTheNextIsBuilt) {
    WinIndexes window(nullptr);
    Open(window, {"M_MAUANG", "M_PELANG"});
    // The caption changes just before the tags of a file are built; their file exists from the fifth write
    // on.
    const auto fail = [&] { disk.FailAt(7); };
    QObject::connect(&window, &QWidget::windowTitleChanged, &window, fail, Qt::SingleShotConnection);

    window.ButtonStart();
    EXPECT_THAT(Rows(window), ElementsAre("M_MAUANG ###Failed###", "M_PELANG Finish ..."));
    EXPECT_THAT(user.LastText(), Begins("Couldn't create index file for M_MAUANG.DBF : "));
    EXPECT_TRUE(DataIndexFile("M_MAUANG").IsMustCreate());
}

TEST_F(IndexesTest, AHugeTableGoesThroughANewFileWithoutItsUnfinishedRecords) {
    AddRecord(kTranEx, {{"TRANSA_ID", 1}});
    AddRecord(kTranEx, {{"TRANSA_ID", 2}, {"DBF_VLD", ""}});
    AddRecord(kTranEx, {{"TRANSA_ID", 3}});
    for (const char* backup : {"B01", "B02", "B03"})
        sandbox.Write(QString("QZ2DB/M_TRANEX.") + backup, "older");

    IndexView view;
    EXPECT_EQ(RebuildIndexFile(DataIndexFile("M_TRANEX"), nullptr, view, 2), IndexOutcome::Built);
    EXPECT_THAT(ReadWithDbfread(PathOf(kTranEx)).Column("TRANSA_ID"), ElementsAre("1", "3"));
    EXPECT_EQ(ReadWithDbfread(sandbox.Path("QZ2DB/M_TRANEX.B01")).records.size(), 3u);
    EXPECT_TRUE(VOSeek(DBServer(PathOf(kTranEx)), 3));
}

} // namespace
