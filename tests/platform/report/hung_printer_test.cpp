// A print server that hangs, for which the system's printing would wait a minute or more at every call.

#include "platform/system/spooler.h"
#include "tests/platform/report/support/shop.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/hung_print_server.h"
#include "tests/platform/system/support/private_cups.h"
#include "tests/platform/system/support/ticking_wait.h"

namespace report {
namespace {

TEST(HungPrintServerTest, EachPrintIsGivenUpWithinSecondsWhileTheProgramGoesOn) {
    const Shop shop;
    Job job = shop.JobOf(R"(
        "table": {"file": "SALE.DBF", "tag": "ID", "key": "1"},
        "detail": [{"cells": [{"value": "NOTE"}]}])");
    const Content content = Must(job.Read());
    PrivateCups cups({"Till"});
    ASSERT_OK(sys::PrintServerAnswers("Till"));

    const std::pair<const char*, std::function<Status()>> calls[] = {
        {"the check", [] { return sys::PrintServerAnswers("Till"); }},
        {"a report", [&] { return job.Print(content); }},
        {"a raw job", [] { return sys::TheSpooler().SendRaw("Till", "Drawer", "\x1b\x70"); }},
    };
    // Midway between the program's patience and the minute or more that the system's printing waits.
    constexpr std::chrono::milliseconds kGivenUp = (sys::kPrintServerPatience + std::chrono::minutes(1)) / 2;
    {
        const HungPrintServer hung;
        for (const auto& [what, call] : calls) {
            SCOPED_TRACE(what);
            const TickingWait wait = WaitWhileTicking(call);
            EXPECT_EQ(FailureKind(wait.outcome), Failure::Io);
            EXPECT_LT(wait.milliseconds, kGivenUp.count());
            EXPECT_TRUE(wait.timersRan);
        }
    }
    // The jobs given up are cancelled when the server answers again.
    EXPECT_EQ(cups.NextJob(std::chrono::seconds(3)), std::nullopt);
    ASSERT_OK(sys::TheSpooler().SendRaw("Till", "Drawer", "\x1b\x70"));
    EXPECT_EQ(cups.NextJob(), "\x1b\x70");
}

} // namespace
} // namespace report
