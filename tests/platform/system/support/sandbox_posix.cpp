#include <fcntl.h>
#include <sys/stat.h>
#include <QFile>

#include "platform/system/files.h"
#include "tests/platform/system/support/sandbox.h"

bool Sandbox::SetModified(const QString& name, const QDateTime& time) const {
    const qint64 ms = time.toMSecsSinceEpoch();
    const timespec times[2] = {{0, UTIME_OMIT}, {ms / 1000, ms % 1000 * 1'000'000}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(sys::Resolve(Path(name))).data(), times, 0) == 0;
}
