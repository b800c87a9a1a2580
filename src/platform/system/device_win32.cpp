#include "platform/system/device.h"

#include <memory>

#include "platform/system/native_win32.h"

namespace sys {
namespace {

/// How long a driver is given to end a write once it has been cancelled.
constexpr DWORD kCancelPatienceMs = 1000;

/// A write in flight. The system uses all of it until the write has ended.
struct Transfer {
    explicit Transfer(QByteArrayView data)
        : bytes(data.toByteArray()),
          done(reinterpret_cast<Descriptor::Native>(CreateEventW(nullptr, true, false, nullptr))) {
        // A device takes no offset; a plain file gets the bytes at its end.
        overlapped = {.Offset = MAXDWORD, .OffsetHigh = MAXDWORD, .hEvent = done.Get<HANDLE>()};
    }

    QByteArray bytes;
    Descriptor done;
    OVERLAPPED overlapped;
};

} // namespace

Result<Device> Device::Open(const QString& path) {
    Descriptor opened(reinterpret_cast<Descriptor::Native>(
        CreateFileW(WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OVERLAPPED, nullptr)));
    if (opened.Get<HANDLE>() == INVALID_HANDLE_VALUE)
        return LastFailure("open", path);
    return Device(std::move(opened), path);
}

Result<qint64> Device::Write(QByteArrayView bytes, std::chrono::milliseconds patience) {
    const HANDLE device = descriptor_.Get<HANDLE>();
    auto transfer = std::make_unique<Transfer>(bytes);
    if (!transfer->done.Get<HANDLE>())
        return LastFailure("write to", path_);
    if (!WriteFile(device, transfer->bytes.constData(), DWORD(bytes.size()), nullptr,
                   &transfer->overlapped) &&
        GetLastError() != ERROR_IO_PENDING)
        return LastFailure("write to", path_);
    if (WaitForSingleObject(transfer->done.Get<HANDLE>(), DWORD(patience.count())) != WAIT_OBJECT_0) {
        CancelIoEx(device, &transfer->overlapped);
        if (WaitForSingleObject(transfer->done.Get<HANDLE>(), kCancelPatienceMs) != WAIT_OBJECT_0) {
            // A driver that ignores the cancellation may still end the write one day, into the transfer,
            // which is therefore never freed.
            std::ignore = transfer.release();
            return WindowsFailure("write to", path_, ERROR_TIMEOUT);
        }
    }
    DWORD taken = 0;
    if (!GetOverlappedResult(device, &transfer->overlapped, &taken, false) &&
        GetLastError() != ERROR_OPERATION_ABORTED)
        return LastFailure("write to", path_);
    return qint64{taken};
}

} // namespace sys
