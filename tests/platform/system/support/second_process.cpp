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
