#include <QDir>

#include "data/books_hold.h"
#include "data/db_server.h"
#include "data/locks.h"
#include "data/position.h"
#include "data/scramble.h"
#include "data/table_structure.h"
#include "data/tables.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "platform/system/files.h"
#include "platform/system/native.h"
#include "platform/table/bytes.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/office.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using RecordsTest = OfficeTest;

TEST_F(RecordsTest, AnAppendIsMarkedAndLockedWhateverOthersHaveAppended) {
    ASSERT_TRUE(VOAppend(kTranEx));
    AddRecord(kTranEx, {{"TRANSA_ID", 7}});
    ASSERT_TRUE(VOAppend(kTranEx));
    EXPECT_EQ(kTranEx.Text("DBF_VLD"), "MTST");
    EXPECT_THAT(kTranEx->LockedRecords(), ElementsAre(1, 3));
    ASSERT_TRUE(VOAppend(kTranEx, nullptr, true));
    EXPECT_THAT(kTranEx->LockedRecords(), ElementsAre(4));
}

TEST_F(RecordsTest, ARefusedAppendIsReportedAndMayBeRetried) {
    const QString text = "System failed adding new record to file M_TRANEX.DBF !";
    const DBServer elsewhere(PathOf(kTranEx));
    ASSERT_OK(elsewhere->LockFile());
    EXPECT_FALSE(VOAppend(kTranEx));
    user.onBox = [&](const Box&) {
        if (user.boxes.size() == 3)
            VOUnlockDB(elsewhere);
    };
    EXPECT_TRUE(VOAppend(kTranEx, nullptr, false, true));
    // Another copy holds the table: it says which, and to wait.
    const auto told = [&](const QString& head) {
        return AllOf(
            Begins(head + "\r\n"), Holds(QDir::toNativeSeparators(PathOf(kTranEx))),
            Holds("\r\nAnother copy of this program, here or on another computer, is using the file: "
                  "wait until it is done, then try again."));
    };
    EXPECT_THAT(user.TakeTexts(), ElementsAre(told(text), told(text + "\r\nTries: 1 times"),
                                              told(text + "\r\nTries: 2 times")));
}

TEST_F(RecordsTest, AMissingFieldEndsTheProgramUnlessItIsOptional) {
    EXPECT_EQ(VOFieldGetEx(kMaUang, "NONE", false, 7), Value(7));
    EXPECT_TRUE(VOFieldPutEx(kMaUang, "NONE", 7, false).IsNil());
    const std::pair<std::function<void()>, QString> cases[] = {
        {[] { VOFieldGet(kMaUang, "NONE"); }, "FieldName \"NONE\" not found <VOFieldGetEx> !"},
        {[] { VOFieldPut(kMaUang, "NONE", 1); },
         "[Alias : M_MAUANG] -> FieldName \"NONE\" not found <VOFieldGet> !"},
        {[] { VOFieldLen(kMaUang, "NONE"); }, "not found <VOFieldLen> !"},
        {[] { VOFieldPicture(kMaUang, "NONE"); },
         "[VOFieldPicture] Missing Field: \"NONE\", Alias: \"M_MAUANG\""},
        {[] { kTotTra.Int("USER"); }, "Alias does not exist: M_TOTTRA"},
    };
    for (const auto& [fatal, text] : cases) {
        Reopen();
        EXPECT_THAT(LastWords(user, fatal), Holds(text));
    }
}

TEST_F(RecordsTest, TheErrorLogNamesTheValueThatDidNotFitButNeverASecret) {
    VOFieldPut(kSecuri, "securi", "hunter2");
    EXPECT_EQ(ErrorRemarkGet(), "Field : securi  Value Put: ");
    ASSERT_TRUE(VOCreate(nullptr, "SOLARA_.DIR", InitDB_SolaraDir().TableStruct()));
    const DBServer setting(sandbox.Path("SOLARA_.DIR"));
    VOAppend(setting);
    VOFieldPut(setting, "PASSWORD", "hunter2");
    EXPECT_EQ(ErrorRemarkGet(), "Field : PASSWORD  Value Put: ");

    ErrorRemarkSet("Report: Kas"); // the put's note replaces an earlier one
    EXPECT_THROW(VOFieldPut(kSecuri, "ID", 1000), ProgramEnded);
    EXPECT_THAT(QString(sandbox.Read("VOError.log")), Holds("Field : ID  Value Put: 1000"));
}

TEST_F(RecordsTest, PicturesFollowTheFields) {
    EXPECT_EQ(VOFieldPicture(kTransa, "MU_KEN01"), "99,999,999,999.99");
    EXPECT_EQ(VOFieldPicture(kKursMa, "KURS_BELI"), "999,999.9999");
    EXPECT_EQ(VOFieldPicture(kMaUang, "ID"), "999");
    EXPECT_EQ(VOFieldPicture(kMaUang, "KODE"), "");
}

TEST_F(RecordsTest, ACommitIsTriedTenTimesAndThenSaysSo) {
    int refusals = 0;
    int heal_at = 9;
    MainInfoHolderSet([&](const QString&) {
        if (++refusals == heal_at)
            disk.Heal();
    });
    VOAppend(kTranEx);
    disk.StopAt(1);
    EXPECT_TRUE(VOCommitDB(kTranEx));

    refusals = 0;
    heal_at = 10;
    VOFieldPut(kTranEx, "TRANSA_ID", 1);
    disk.StopAt(1);
    EXPECT_THAT(LastWords(user, [] { VOCommitDB(kTranEx); }),
                Holds("Trying to commit records on alias : M_TRANEX, times: 10\r\nCannot write"));
}

// Another computer stopped in a write of the currencies holds the table's latch. Past the latch's own wait a
// write or a read asks: No leaves the work in the buffer and the program running, and Yes, once the other has
// let go, does it. A read that its caller cannot do without ends the program on No. Within the books hold
// nothing asks: the unit is given up at once.
TEST_F(RecordsTest, AnotherComputersLatchIsAskedAbout) {
    static table::RecNo sought;
    static int order;
    const auto stored_name = [] {
        const DBServer reader(PathOf(kMaUang));
        VOGoto(reader, 1);
        return reader.Text("NAMA");
    };
    QString put;
    int puts = 0;
    const auto put_name = [&] {
        VOGoto(kMaUang, 1);
        ASSERT_TRUE(CheckRLock(kMaUang));
        put = QString("Changed %1").arg(++puts);
        VOFieldPut(kMaUang, "NAMA", put);
    };
    const QString saved = "If not, nothing is saved yet.", skipped = "If not, this step is not done.",
                  ends = "If not, the program ends.";
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::function<bool()> act;
        QString if_not;
        std::function<bool()> undone, done;
    } cases[] = {
        {"a commit", put_name, [] { return VOCommitDB(kMaUang); }, saved,
         [&] { return kMaUang.Text("NAMA") == put && stored_name() != put; },
         [&] { return stored_name() == put; }},
        {"a commit that says what No leaves", put_name,
         [] { return CommitOrAsk(kMaUang, "the program does not start."); },
         "If not, the program does not start.",
         [&] { return kMaUang.Text("NAMA") == put && stored_name() != put; },
         [&] { return stored_name() == put; }},
        {"an unlock", put_name, [] { return VOUnlockRec(kMaUang); }, saved,
         [&] { return kMaUang->IsLocked(1) && stored_name() != put; },
         [&] { return !kMaUang->IsLocked(1) && stored_name() == put; }},
        {"a move", [] { VOGoto(kMaUang, 1); }, [] { return VOGoto(kMaUang, 2); }, skipped,
         [] { return kMaUang->Record() == 1; }, [] { return kMaUang->Record() == 2; }},
        {"a skip", [] { VOGoto(kMaUang, 1); }, [] { return VOSkip(kMaUang); }, skipped,
         [] { return kMaUang->Record() == 1; }, [] { return kMaUang->Record() == 2; }},
        {"a count", [] {}, [] { return RecordCount(kMaUang) == 16; }, ends, {}, [] { return true; }},
        // The reads that a caller can stop its step for, each leaving the area as it was.
        {"a count that may be refused", [] { VOGoto(kMaUang, 1); },
         [] {
             const Result<table::RecNo> count = RecordCountOrAsk(kMaUang, kStepNotDone.Text());
             return count && *count == 16;
         },
         skipped, [] { return kMaUang->Record() == 1; }, [] { return kMaUang->Record() == 1; }},
        {"a seek", [] { VOGoto(kMaUang, 1); },
         [] {
             const PositionGuard natural(kMaUang, "ID");
             const Result<bool> found = SeekOrAsk(kMaUang, 2, kStepNotDone.Text());
             sought = kMaUang->Record();
             return found && *found;
         },
         skipped, [] { return sought == 1 && kMaUang->Record() == 1; },
         [] { return sought == 2 && kMaUang->Record() == 1; }},
        {"a count of keys",
         [] {
             VOGoto(kMaUang, 1);
             order = kMaUang->Order();
         },
         [] {
             const Result<int> keys = OrderKeyCountOrAsk(kMaUang, "ID", kStepNotDone.Text());
             return keys && *keys == 16;
         },
         skipped, [] { return kMaUang->Record() == 1 && kMaUang->Order() == order; },
         [] { return kMaUang->Record() == 1 && kMaUang->Order() == order; }},
    };
    std::unique_ptr<sys::File> latch;
    int stops = 0;
    // As a writer does, it changes the table before it stops: no reader can go on from what it read before.
    const auto stop_writer = [&] {
        {
            const DBServer writer(PathOf(kMaUang));
            VOGoto(writer, 16);
            ASSERT_TRUE(CheckRLock(writer));
            // Another name each time: a record written as it stands leaves the table as it was.
            VOFieldPut(writer, "NAMA", QString("Stopped %1").arg(++stops));
            ASSERT_TRUE(VOCommitDB(writer) && VOUnlockRec(writer));
        }
        latch = Must(sys::Disk().Open(PathOf(kMaUang), {.access = sys::Access::ReadWrite}));
        ASSERT_OK(latch->Lock(table::kLockBase, 1, sys::LockKind::Exclusive, sys::Wait::No));
    };
    const int boxes_while_held = BoxesWhileHeld();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        stop_writer();
        user.Answer(Reply::No);
        if (c.undone) {
            EXPECT_FALSE(c.act());
            latch.reset();
            EXPECT_TRUE(c.undone());
            // What was refused is not written behind the caller's back by the next move, nor asked about.
            const QString before = stored_name();
            EXPECT_TRUE(VOGoto(kMaUang, 3));
            EXPECT_EQ(stored_name(), before);
            EXPECT_EQ(user.boxes.size(), 1u);
        } else {
            EXPECT_THROW(c.act(), ProgramEnded);
            latch.reset();
            Reopen();
        }
        const QStringList asked = user.TakeTexts();
        ASSERT_GE(asked.size(), 1);
        EXPECT_THAT(asked[0], AllOf(Begins("Cannot "), Holds("on alias : M_MAUANG\r\n"),
                                    Holds(sys::kLockHeldTooLong), Holds("Try again? " + c.if_not)));

        c.prepare();
        stop_writer();
        user.onBox = [&](const Box&) { latch.reset(); };
        user.Answer(Reply::Yes);
        EXPECT_TRUE(c.act());
        user.onBox = {};
        EXPECT_TRUE(c.done());
        EXPECT_EQ(user.TakeTexts().size(), 1);

        c.prepare();
        stop_writer();
        {
            const BooksHold hold(nullptr);
            ASSERT_TRUE(hold);
            const auto began = std::chrono::steady_clock::now();
            EXPECT_THROW(c.act(), UnitGivenUp);
            EXPECT_LT(std::chrono::steady_clock::now() - began, sys::File::kLockPatience / 2);
        }
        latch.reset();
        EXPECT_EQ(user.TakeTexts(), QStringList());
        ASSERT_TRUE(VOCommitDB(kMaUang) && VOUnlockDB(kMaUang));
    }
    EXPECT_EQ(BoxesWhileHeld(), boxes_while_held);
}

TEST_F(RecordsTest, AnAppendThatTheDiskRefusesSaysWhyAndWhatToDo) {
    disk.StopAt(1);
    EXPECT_FALSE(VOAppend(kTranEx));
    EXPECT_THAT(user.TakeTexts(), ElementsAre(Holds("M_TRANEX.DBF !\r\nCannot write")));
    disk.Heal();

    // A full disk holds up the sale's lines until there is room again.
    LanguageSet(kIndonesian);
    disk.FullAfter(0);
    user.onBox = [&](const Box&) { disk.Heal(); };
    EXPECT_TRUE(VOAppend(kTranEx, nullptr, false, true));
    EXPECT_THAT(user.TakeTexts(),
                ElementsAre(testing::AllOf(Begins("Sistem gagal menambah record baru pada file M_TRANEX"),
                                           Holds("No space left on device\r\nDisk penuh: kosongkan "
                                                 "sebagian ruang disk, lalu coba lagi."))));
}

TEST_F(RecordsTest, ScrambledBytesWithAZeroOrALastBlankSurviveTheTable) {
    const QByteArray stored("\x41\x00\xff\x1a\r\n\x00 ", 8);
    VOFieldPutBytes(kSecuri, "SECURI", stored);
    Reopen();
    EXPECT_EQ(kSecuri.Bytes("SECURI"), stored.leftJustified(80, ' '));
    EXPECT_EQ(PassDecrypt(kSecuri.Bytes("SECURI")).left(7), PassDecrypt(stored));

    // So they do when an upgrade or a repair copies the record.
    const DBServer copy(PathOf(kSecuri));
    VOAppend(copy);
    VOFieldGetPutEx2(copy, kSecuri, kSecuri->Fields());
    VOCommitDB(copy);
    EXPECT_EQ(copy.Bytes("SECURI"), kSecuri.Bytes("SECURI"));
}

TEST(Scramble, KeepsTheStoredFormAndUndoesItself) {
    // 10 ^ 41 = 51; the key is then 51 ^ 1, and 50 ^ 42 = 12; then 12 ^ 2, and 10 ^ 43 = 53.
    EXPECT_EQ(PassDecrypt(QByteArray::fromHex("10511253")), "ABC");
    QByteArray plain;
    for (int code = 0; code < 255; plain += char(code++)) {
        const QByteArray scrambled = PassEncrypt(plain);
        EXPECT_EQ(scrambled.size(), plain.size() + 1);
        EXPECT_EQ(PassDecrypt(scrambled), plain);
    }
    EXPECT_EQ(PassDecrypt({}), "");
}

} // namespace
