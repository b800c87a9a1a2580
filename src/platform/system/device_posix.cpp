#include "platform/system/device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>

#include <QDeadlineTimer>
#include <QFile>

namespace sys {

Result<Device> Device::Open(const QString& path) {
    Descriptor opened(::open(QFile::encodeName(path), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (opened.Get() < 0 || ::flock(opened.Get(), LOCK_EX | LOCK_NB) != 0)
        return OsFailure("open", path, errno);
    return Device(std::move(opened), path);
}

Result<qint64> Device::Write(QByteArrayView bytes, std::chrono::milliseconds patience) {
    const QDeadlineTimer deadline(patience);
    qint64 done = 0;
    while (done < bytes.size() && !deadline.hasExpired()) {
        pollfd writable{descriptor_.Get(), POLLOUT};
        if (::poll(&writable, 1, int(deadline.remainingTime())) <= 0)
            continue;
        const ssize_t taken = ::write(descriptor_.Get(), bytes.data() + done, bytes.size() - done);
        if (taken >= 0)
            done += taken;
        else if (errno != EAGAIN && errno != EINTR)
            return OsFailure("write to", path_, errno);
    }
    return done;
}

} // namespace sys
