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

/// How the printer's queue passes a job on, as PRINTER_INFO_2 tells it: with PRINTER_ATTRIBUTE_QUEUED "the
/// printer spools and starts printing after the last page is spooled"; with neither that nor
/// PRINTER_ATTRIBUTE_DIRECT, the usual setting, "the printer spools and prints while spooling"; with
/// PRINTER_ATTRIBUTE_DIRECT the "job is sent directly to the printer (it is not spooled)".
enum class Queue { kAfterLastPage, kWhileSpooling, kDirect };

/// The spooler of a real printer, but for the call that fails: its write takes half the bytes and fails
/// then, or its open, its reading of the printer's details, its write or its end waits until `go` is set.
/// An open succeeds then, a reading fails. Its queue is the one given. It tells what was asked of it and
/// when the printer was closed, the last call, until which it must live.
class FaultySpooler : public sys::SpoolerCalls {
public:
    enum Fault { kWriteFailsHalfWay, kOpenHangs, kGetHangs, kWriteHangs, kEndHangs };

    explicit FaultySpooler(Fault fault, Queue queue = Queue::kAfterLastPage) : fault_(fault), queue_(queue) {}

    BOOL Open(wchar_t* printer, HANDLE* opened) override {
        Hang(kOpenHangs);
        return SpoolerCalls::Open(printer, opened);
    }
    BOOL Get(HANDLE printer, BYTE* details, DWORD size, DWORD* needed) override {
        asked = true;
        if (fault_ == kGetHangs)
            return Failed();
        const BOOL done = SpoolerCalls::Get(printer, details, size, needed);
        if (done && details) {
            DWORD& attributes = reinterpret_cast<PRINTER_INFO_2W*>(details)->Attributes;
            attributes &= ~(PRINTER_ATTRIBUTE_QUEUED | PRINTER_ATTRIBUTE_DIRECT);
            if (queue_ == Queue::kAfterLastPage)
                attributes |= PRINTER_ATTRIBUTE_QUEUED;
            else if (queue_ == Queue::kDirect)
                attributes |= PRINTER_ATTRIBUTE_DIRECT;
        }
        return done;
    }
    BOOL Write(HANDLE printer, const void* data, DWORD size, DWORD* taken) override {
        wrote = true;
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
        return SpoolerCalls::End(printer);
    }
    BOOL Abort(HANDLE printer) override {
        aborted = true;
        return SpoolerCalls::Abort(printer);
    }
    BOOL Close(HANDLE printer) override {
        const BOOL done = SpoolerCalls::Close(printer);
        closed = true;
        return done;
    }

    std::promise<void> go;
    std::atomic<bool> asked = false, wrote = false, ended = false, aborted = false, closed = false;

private:
    void Hang(Fault at) {
        if (fault_ == at)
            gate_.wait();
    }
    BOOL Failed() {
        gate_.wait();
        SetLastError(ERROR_NOT_READY);
        return false;
    }

    const Fault fault_;
    const Queue queue_;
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

// A queue that prints while spooling, or a printer that prints directly, may have what was written before
// the failure: the cancel does not take it back. Only a queue that waits for the last page keeps it all.
TEST(SpoolerTest, AJobThatFailsHalfWayIsCancelledOrSaysThatItMayStillPrint) {
    PrivateCups cups({"Receipt"});
    for (const Queue queue : {Queue::kAfterLastPage, Queue::kWhileSpooling, Queue::kDirect}) {
        SCOPED_TRACE(int(queue));
        FaultySpooler spooler(FaultySpooler::kWriteFailsHalfWay, queue);
        {
            const Seam<sys::SpoolerCalls> seam(spooler);
            const Status sent = sys::TheSpooler().SendRaw("Receipt", "Receipt", kReceipt);
            ASSERT_EQ(FailureKind(sent), Failure::Io);
            EXPECT_EQ(sent.Error().text.contains("may still reach the printer"),
                      queue != Queue::kAfterLastPage);
        }
        EXPECT_TRUE(spooler.aborted);
        EXPECT_FALSE(spooler.ended);
        ExpectNoJob(cups);
    }
    ASSERT_OK(sys::TheSpooler().SendRaw("Receipt", "Receipt", kReceipt));
    EXPECT_EQ(cups.NextJob(), kReceipt);
}

// The job's thread goes on when the server answers at last, and cancels what the caller gave up; an open
// that comes back late is closed with nothing sent. What it cannot cancel, the failure says: a document
// that the spooler was ending, or one that had begun on a printer that prints while it is written.
TEST(SpoolerTest, AServerThatHangsIsGivenUpAfterFiveSecondsAndItsJobCancelledWhenItWakes) {
    PrivateCups cups({"Receipt"});
    using enum FaultySpooler::Fault;
    using enum Queue;
    const struct {
        FaultySpooler::Fault fault;
        Queue queue;
        bool begun, may_print;
    } hangs[] = {
        {kOpenHangs, kWhileSpooling, false, false}, {kGetHangs, kWhileSpooling, false, false},
        {kWriteHangs, kAfterLastPage, true, false}, {kWriteHangs, kWhileSpooling, true, true},
        {kWriteHangs, kDirect, true, true},         {kEndHangs, kAfterLastPage, true, true},
    };
    for (const auto& hang : hangs) {
        SCOPED_TRACE(std::to_string(hang.fault) + " queue " + std::to_string(int(hang.queue)));
        FaultySpooler spooler(hang.fault, hang.queue);
        {
            const Seam<sys::SpoolerCalls> seam(spooler);
            const Failure failure =
                GivenUpInTime([] { return sys::TheSpooler().SendRaw("Receipt", "Receipt", kReceipt); });
            EXPECT_THAT(failure.text.toStdString(), testing::HasSubstr("does not answer"));
            EXPECT_EQ(failure.text.contains("may still reach the printer"), hang.may_print);
        }

        spooler.go.set_value();
        EXPECT_TRUE(QTest::qWaitFor([&] { return spooler.closed.load(); }, 10'000));
        EXPECT_EQ(spooler.ended, hang.fault == kEndHangs);
        EXPECT_EQ(spooler.aborted, hang.begun && hang.fault != kEndHangs);
        if (hang.fault == kEndHangs)
            EXPECT_EQ(cups.NextJob(10s), kReceipt);
        else
            ExpectNoJob(cups, hang.begun);
        EXPECT_EQ(spooler.asked, hang.fault != kOpenHangs);
        EXPECT_EQ(spooler.wrote, hang.begun);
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
        EXPECT_TRUE(QTest::qWaitFor([&] { return spooler.closed.load(); }, 10'000));
    }
    // A printer that is not there answers: printing to it says so.
    for (const char* printer : {"Receipt", "", "Missing"})
        EXPECT_OK(sys::PrintServerAnswers(printer)) << printer;
}

} // namespace
