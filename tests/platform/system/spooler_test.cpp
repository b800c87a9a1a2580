#include "platform/system/spooler.h"

#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/private_cups.h"

namespace {

TEST(Spooler, RawBytesReachThePrinterUnchanged) {
    PrivateCups cups({"Office", "Receipt"});
    const QByteArray bytes = QByteArray::fromHex("1B70000A0DFF");
    ASSERT_OK(sys::TheSpooler().SendRaw("Receipt", "Drawer", bytes));
    EXPECT_EQ(cups.NextJob(), bytes);
    EXPECT_EQ(FailureKind(sys::TheSpooler().SendRaw("Nowhere", "Drawer", bytes)), Failure::Missing);
}

} // namespace
