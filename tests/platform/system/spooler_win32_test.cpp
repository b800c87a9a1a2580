#include "platform/system/spooler_win32.h"

#include <QTest>
#include <atomic>
#include <functional>
#include <future>

#include "platform/system/seam.h"
#include "platform/system/spooler.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/private_cups.h"
#include "tests/platform/system/support/ticking_wait.h"

namespace {

using namespace std::chrono_literals;

const QByteArray kReceipt = "0123456789 receipt\n";

/// The spooler of a real printer, but for the call that fails: its write takes half the bytes and fails
/// then, or its open, its reading of the printer's details, its write or its end waits until `go` is set.
/// An open or a reading fails then, so that nothing else comes here. It may tell that the printer prints
/// directly, not through the spooler. It tells how the document ended, and must live until the last call.
class FaultySpooler : public sys::SpoolerCalls {
public:
    enum Fault { kWriteFailsHalfWay, kOpenHangs, kGetHangs, kWriteHangs, kEndHangs };

    explicit FaultySpooler(Fault fault, bool direct = false) : fault_(fault), direct_(direct) {}

    BOOL Open(wchar_t* printer, HANDLE* opened) override {
        if (fault_ == kOpenHangs)
            return Failed();
        return SpoolerCalls::Open(printer, opened);
    }
    BOOL Get(HANDLE printer, BYTE* details, DWORD size, DWORD* needed) override {
        if (fault_ == kGetHangs)
            return Failed();
        const BOOL done = SpoolerCalls::Get(printer, details, size, needed);
        if (done && details && direct_)
            reinterpret_cast<PRINTER_INFO_2W*>(details)->Attributes |= PRINTER_ATTRIBUTE_DIRECT;
        return done;
    }
    BOOL Write(HANDLE printer, const void* data, DWORD size, DWORD* taken) override {
        Hang(kWriteHangs);
        if (fault_ != kWriteFailsHalfWay)
            return SpoolerCalls::Write(printer, data, size, taken);
        SpoolerCalls::Write(printer, data, size / 2, taken);
        SetLastError(ERROR_NOT_READY);
        return false;
    }
    BOOL End(HANDLE printer) override {
        Hang(kEndHangs);
        ended = true;
        return Over(SpoolerCalls::End(printer));
    }
    BOOL Abort(HANDLE printer) override {
        aborted = true;
        return Over(SpoolerCalls::Abort(printer));
    }

    std::promise<void> go;
    std::atomic<bool> ended = false, aborted = false, over = false;

private:
    void Hang(Fault at) {
        if (fault_ == at)
            gate_.wait();
    }
    BOOL Over(BOOL done) {
        over = true;
        return done;
    }
    BOOL Failed() {
        gate_.wait();
        SetLastError(ERROR_NOT_READY);
        return Over(false);
    }

    const Fault fault_;
    const bool direct_;
    std::shared_future<void> gate_ = go.get_future().share();
};

/// The failure of a call that is given up within 5 to 7 s, while the program's timers go on.
Failure GivenUpInTime(const std::function<Status()>& call) {
    const TickingWait wait = WaitWhileTicking(call);
    EXPECT_GE(wait.milliseconds, 5000);
    EXPECT_LT(wait.milliseconds, 7000);
    EXPECT_TRUE(wait.timersRan);
    EXPECT_FALSE(wait.outcome);
    return wait.outcome ? Failure{Failure::Invalid, "succeeded"} : wait.outcome.Error();
}

/// Nothing of a job that was cancelled, or never begun, reaches the printer. A spooler that cannot cancel
/// prints a begun one after all, which is taken out of the way.
void ExpectNoJob(PrivateCups& cups, bool begun = true) {
    if (!begun || PrivateCups::CancelsJobs())
        EXPECT_EQ(cups.NextJob(3s), std::nullopt);
    else
        EXPECT_TRUE(cups.NextJob(10s));
}

// A printer that prints directly has what was written before the failure: no cancel reaches it.
TEST(SpoolerTest, AJobThatFailsHalfWayIsCancelledOrSaysThatItMayStillPrint) {
    PrivateCups cups({"Receipt"});
    for (const bool direct : {false, true}) {
        FaultySpooler spooler(FaultySpooler::kWriteFailsHalfWay, direct);
        {
            const Seam<sys::SpoolerCalls> seam(spooler);
            const Status sent = sys::TheSpooler().SendRaw("Receipt", "Receipt", kReceipt);
            ASSERT_EQ(FailureKind(sent), Failure::Io) << direct;
            EXPECT_EQ(sent.Error().text.contains("may still reach the printer"), direct) << direct;
        }
        EXPECT_TRUE(spooler.aborted) << direct;
        EXPECT_FALSE(spooler.ended) << direct;
        ExpectNoJob(cups);
    }
    ASSERT_OK(sys::TheSpooler().SendRaw("Receipt", "Receipt", kReceipt));
    EXPECT_EQ(cups.NextJob(), kReceipt);
}

// The job's thread goes on when the server answers at last, and cancels what the caller gave up. What it
// cannot cancel, the failure says: a document that the spooler was ending, or one that a printer which
// prints directly had begun.
TEST(SpoolerTest, AServerThatHangsIsGivenUpAfterFiveSecondsAndItsJobCancelledWhenItWakes) {
    PrivateCups cups({"Receipt"});
    using enum FaultySpooler::Fault;
    const struct {
        FaultySpooler::Fault fault;
        bool direct, begun, may_print;
    } hangs[] = {
        {kOpenHangs, false, false, false}, {kGetHangs, false, false, false},
        {kWriteHangs, false, true, false}, {kWriteHangs, true, true, true},
        {kEndHangs, false, true, true},
    };
    for (const auto& hang : hangs) {
        const std::string trace = std::to_string(hang.fault) + (hang.direct ? " direct" : " spooled");
        SCOPED_TRACE(trace);
        FaultySpooler spooler(hang.fault, hang.direct);
        {
            const Seam<sys::SpoolerCalls> seam(spooler);
            const Failure failure =
                GivenUpInTime([] { return sys::TheSpooler().SendRaw("Receipt", "Receipt", kReceipt); });
            EXPECT_THAT(failure.text.toStdString(), testing::HasSubstr("does not answer"));
            EXPECT_EQ(failure.text.contains("may still reach the printer"), hang.may_print);
        }

        spooler.go.set_value();
        EXPECT_TRUE(QTest::qWaitFor([&] { return spooler.over.load(); }, 10'000));
        EXPECT_EQ(spooler.ended, hang.fault == kEndHangs);
        EXPECT_EQ(spooler.aborted, hang.begun && hang.fault != kEndHangs);
        if (hang.fault == kEndHangs)
            EXPECT_EQ(cups.NextJob(10s), kReceipt);
        else
            ExpectNoJob(cups, hang.begun);
    }
    ASSERT_OK(sys::TheSpooler().SendRaw("Receipt", "Receipt", kReceipt));
    EXPECT_EQ(cups.NextJob(), kReceipt);
}

// The spooler of a printer that another computer shares may wait long for it, where the system's printing
// would hold the windows.
TEST(SpoolerTest, APrinterThatDoesNotAnswerIsGivenUpBeforePrinting) {
    PrivateCups cups({"Receipt"});
    for (const auto& [fault, printer] :
         {std::pair{FaultySpooler::kOpenHangs, "Receipt"}, std::pair{FaultySpooler::kGetHangs, ""}}) {
        SCOPED_TRACE(fault);
        FaultySpooler spooler(fault);
        {
            const Seam<sys::SpoolerCalls> seam(spooler);
            const Failure failure = GivenUpInTime([&] { return sys::PrintServerAnswers(printer); });
            EXPECT_EQ(failure.kind, Failure::Io);
            EXPECT_THAT(failure.text.toStdString(), testing::HasSubstr("does not answer"));
        }
        spooler.go.set_value();
        EXPECT_TRUE(QTest::qWaitFor([&] { return spooler.over.load(); }, 10'000));
    }
    // A printer that is not there answers: printing to it says so.
    for (const char* printer : {"Receipt", "", "Missing"})
        EXPECT_OK(sys::PrintServerAnswers(printer)) << printer;
}

} // namespace
