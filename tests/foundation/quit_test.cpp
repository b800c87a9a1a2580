#include "foundation/quit.h"

#include <gmock/gmock.h>

#include <QTimer>

#include "foundation/call_stack.h"
#include "platform/table/aliases.h"
#include "tests/foundation/support/scripted_user.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/fake_clock.h"
#include "tests/platform/system/support/faulty_disk.h"
#include "tests/platform/system/support/sandbox.h"
#include "tests/platform/system/support/second_process.h"

using namespace std::chrono_literals;
using testing::ElementsAre;

struct Teller {
    static QString Nested(int depth) { return depth == 0 ? CallStack() : Nested(depth - 1); }
    static QString AboutCaller() { return CallStackEx(2); }
};

namespace {

struct Quit : testing::Test {
    Sandbox sandbox;
    ScriptedUser user;

    ~Quit() override { NetNeedCloseSet({}); }
};

TEST_F(Quit, CommitsAndClosesEveryTable) {
    FaultyDisk disk;
    const QString path = sandbox.Path("SALES.DBF");
    Must(table::Create(path, {{"ID", table::FieldType::Number, 3}}));
    table::WorkArea* sales = Must(table::Use(path, "SALES"));
    Must(sales->Append());
    Must(sales->Put(1, 7));

    EXPECT_THROW(VOQuit(), ProgramEnded);
    disk.CutPower();

    EXPECT_TRUE(table::OpenAreas().empty());
    EXPECT_EQ(Must(Must(table::WorkArea::Open(path))->Get(1)), Value(7));
    EXPECT_THAT(sandbox.Names(), ElementsAre("SALES.DBF"));
}

TEST_F(Quit, OnlyTheLastCopyReleasesTheDrive) {
    SecondProcess other([](Channel& test) {
        NetNeedCloseSet("/mnt/office");
        test.Send();
        test.Receive();
    });
    other.Receive();
    NetNeedCloseSet("/mnt/office");
    VONetCancelConnection();
    EXPECT_TRUE(user.releasedDrives.empty());

    NetNeedCloseSet("/mnt/office");
    ASSERT_TRUE(other.Join());
    VONetCancelConnection();
    EXPECT_THAT(user.releasedDrives, ElementsAre("/mnt/office"));
}

TEST_F(Quit, ASecondEntryOnlyEndsTheProcess) {
    struct QuittingAgain : ScriptedUser {
        Status Unmount(const QString& drive) override {
            releasedDrives << drive;
            VOQuit();
        }
    } again;
    NetNeedCloseSet("/mnt/office");
    EXPECT_THROW(VOQuit(), ProgramEnded);
    EXPECT_EQ(again.releasedDrives.size(), 1);
}

TEST(Delay, LetsTimersRunUnlessItIsZero) {
    FakeClock clock;
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    Delay(0);
    EXPECT_FALSE(fired);
    Delay(500);
    EXPECT_TRUE(fired);
    EXPECT_GE(clock.Ticks(), 500ms);
}

TEST(CallStack, NamesRealRoutinesWithTheirLines) {
    ScriptedUser user;
    const int line = __LINE__ + 1;
    const QString text = Teller::Nested(0);
    const QStringList lines = text.split("\r\n");
    const QString rule(35, u'_');

    EXPECT_THAT(lines.first(7), ElementsAre("", "", rule, "", " PROGRAMMER INFORMATION :", rule, ""));
    EXPECT_TRUE(lines[7].endsWith("   Teller::Nested")) << text.toStdString();
    EXPECT_TRUE(lines[8].startsWith(QString::asprintf("Line: %05d   ", line))) << text.toStdString();
    EXPECT_TRUE(text.endsWith("main\r\n\r\nVU-ROZID, Release : 36 Build 2025.04.22")) << text.toStdString();
    EXPECT_EQ(user.clipboard, text);

    EXPECT_FALSE(Teller::AboutCaller().contains("Teller"));
    EXPECT_EQ(Teller::Nested(20).count("Teller::Nested"), 15);
}

} // namespace
