// A print server that hangs, for which the printing library would wait a minute at every call.

#include <QElapsedTimer>
#include <QTimer>

#include "platform/system/spooler.h"
#include "tests/platform/report/support/shop.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/hung_print_server_posix.h"
#include "tests/platform/system/support/private_cups.h"

namespace report {
namespace {

TEST(HungPrintServerTest, EachPrintIsGivenUpWithinSecondsWhileTheProgramGoesOn) {
    const Shop shop;
    Job job = shop.JobOf(R"(
        "table": {"file": "SALE.DBF", "tag": "ID", "key": "1"},
        "detail": [{"cells": [{"value": "NOTE"}]}])");
    const Content content = Must(job.Read());
    PrivateCups cups({"Till"});
    ASSERT_OK(sys::PrintServerAnswers());

    const std::pair<const char*, std::function<Status()>> calls[] = {
        {"the check", [] { return sys::PrintServerAnswers(); }},
        {"a report", [&] { return job.Print(content); }},
        {"a raw job", [] { return sys::TheSpooler().SendRaw("Till", "Drawer", "\x1b\x70"); }},
    };
    {
        const HungPrintServer hung;
        for (const auto& [what, call] : calls) {
            SCOPED_TRACE(what);
            int ticks = 0;
            QTimer clock;
            clock.callOnTimeout([&] { ++ticks; });
            clock.start(100);
            QElapsedTimer took;
            took.start();
            EXPECT_EQ(FailureKind(call()), Failure::Io);
            EXPECT_LT(took.elapsed(), 12'000);
            // Timers, and with them the drawing of the windows, went on.
            EXPECT_GT(ticks, took.elapsed() / 100 / 2);
        }
    }
    // The jobs given up are cancelled when the server answers again.
    EXPECT_EQ(cups.NextJob(std::chrono::seconds(3)), std::nullopt);
    ASSERT_OK(sys::TheSpooler().SendRaw("Till", "Drawer", "\x1b\x70"));
    EXPECT_EQ(cups.NextJob(), "\x1b\x70");
}

} // namespace
} // namespace report
