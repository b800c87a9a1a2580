#include "platform/system/device.h"

#include "platform/system/native_win32.h"

namespace sys {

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
    const Descriptor done_event(
        reinterpret_cast<Descriptor::Native>(CreateEventW(nullptr, true, false, nullptr)));
    if (!done_event.Get<HANDLE>())
        return LastFailure("write to", path_);
    // A device takes no offset; a plain file gets the bytes at its end.
    OVERLAPPED transfer{.Offset = MAXDWORD, .OffsetHigh = MAXDWORD, .hEvent = done_event.Get<HANDLE>()};
    if (!WriteFile(device, bytes.data(), DWORD(bytes.size()), nullptr, &transfer) &&
        GetLastError() != ERROR_IO_PENDING)
        return LastFailure("write to", path_);
    if (WaitForSingleObject(transfer.hEvent, DWORD(patience.count())) != WAIT_OBJECT_0)
        CancelIoEx(device, &transfer);
    // Waits for the cancellation too: the transfer uses the bytes until it has ended.
    DWORD taken = 0;
    if (!GetOverlappedResult(device, &transfer, &taken, true) && GetLastError() != ERROR_OPERATION_ABORTED)
        return LastFailure("write to", path_);
    return qint64{taken};
}

} // namespace sys
