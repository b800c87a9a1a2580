#include "platform/system/spooler_win32.h"

#include <QElapsedTimer>
#include <QTest>
#include <atomic>
#include <future>

#include "platform/system/seam.h"
#include "platform/system/spooler.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/private_cups.h"

namespace {

using namespace std::chrono_literals;

const QByteArray kReceipt = "0123456789 receipt\n";

/// The spooler of a real printer, but for the call that fails: its write takes half the bytes and fails
/// then, or its open or its write waits until `go` is set. It tells how the document ended, and must live
/// until the job's thread has ended it.
class FaultySpooler : public sys::SpoolerCalls {
public:
    enum Fault { kWriteFailsHalfWay, kOpenHangs, kWriteHangs };

    explicit FaultySpooler(Fault fault) : fault_(fault) {}

    BOOL Open(wchar_t* printer, HANDLE* opened) override {
        Hang(kOpenHangs);
        const BOOL done = SpoolerCalls::Open(printer, opened);
        if (fault_ == kOpenHangs)
            over = true; // nothing else of the job comes here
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

    const Fault fault_;
    std::shared_future<void> gate_ = go.get_future().share();
};

/// Nothing of a job that was cancelled, or never begun, reaches the printer. A spooler that cannot cancel
/// prints a begun one after all, which is taken out of the way.
void ExpectNoJob(PrivateCups& cups, bool begun = true) {
    if (!begun || PrivateCups::CancelsJobs())
        EXPECT_EQ(cups.NextJob(3s), std::nullopt);
    else
        EXPECT_TRUE(cups.NextJob(10s));
}

TEST(SpoolerTest, AJobThatFailsHalfWayIsCancelled) {
    PrivateCups cups({"Receipt"});
    FaultySpooler spooler(FaultySpooler::kWriteFailsHalfWay);
    {
        const Seam<sys::SpoolerCalls> seam(spooler);
        EXPECT_EQ(FailureKind(sys::TheSpooler().SendRaw("Receipt", "Receipt", kReceipt)), Failure::Io);
    }
    EXPECT_TRUE(spooler.aborted);
    EXPECT_FALSE(spooler.ended);
    ExpectNoJob(cups);
    ASSERT_OK(sys::TheSpooler().SendRaw("Receipt", "Receipt", kReceipt));
    EXPECT_EQ(cups.NextJob(), kReceipt);
}

// The job's thread goes on when the server answers at last, and cancels what the caller gave up.
TEST(SpoolerTest, AServerThatHangsIsGivenUpAfterFiveSecondsAndItsJobCancelledWhenItWakes) {
    PrivateCups cups({"Receipt"});
    for (const auto fault : {FaultySpooler::kOpenHangs, FaultySpooler::kWriteHangs}) {
        FaultySpooler spooler(fault);
        QElapsedTimer waited;
        waited.start();
        {
            const Seam<sys::SpoolerCalls> seam(spooler);
            const Status sent = sys::TheSpooler().SendRaw("Receipt", "Receipt", kReceipt);
            ASSERT_FALSE(sent) << fault;
            EXPECT_THAT(sent.Error().text.toStdString(), testing::HasSubstr("does not answer")) << fault;
        }
        EXPECT_GE(waited.elapsed(), 5000) << fault;
        EXPECT_LT(waited.elapsed(), 7000) << fault;

        spooler.go.set_value();
        EXPECT_TRUE(QTest::qWaitFor([&] { return spooler.over.load(); }, 10'000)) << fault;
        EXPECT_FALSE(spooler.ended) << fault;
        const bool begun = fault == FaultySpooler::kWriteHangs;
        EXPECT_EQ(spooler.aborted, begun) << fault;
        ExpectNoJob(cups, begun);
    }
    ASSERT_OK(sys::TheSpooler().SendRaw("Receipt", "Receipt", kReceipt));
    EXPECT_EQ(cups.NextJob(), kReceipt);
}

} // namespace
