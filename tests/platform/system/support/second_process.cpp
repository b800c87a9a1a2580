#include "tests/platform/system/support/second_process.h"

#include <gtest/gtest.h>

void Channel::Send(const QByteArray& message) {
    const qint64 size = message.size();
    const QByteArray framed = QByteArray(reinterpret_cast<const char*>(&size), sizeof size) + message;
    EXPECT_TRUE(SendAll(framed.data(), framed.size()));
}

QByteArray Channel::Receive() {
    qint64 size = 0;
    if (!ReceiveAll(reinterpret_cast<char*>(&size), sizeof size))
        return {};
    QByteArray message(size, '\0');
    return size == 0 || ReceiveAll(message.data(), size) ? message : QByteArray();
}

namespace {

int FailedChecks() {
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < result.total_part_count(); ++i)
        failed += result.GetTestPartResult(i).failed();
    return failed;
}

} // namespace

bool second_process::RunBody(Channel& test, const std::function<void(Channel&)>& body) {
    test.Send("started");
    const int failed_before = FailedChecks();
    try {
        body(test);
    } catch (...) {
        ADD_FAILURE() << "The second process threw an exception";
    }
    std::fflush(nullptr);
    return FailedChecks() > failed_before;
}
