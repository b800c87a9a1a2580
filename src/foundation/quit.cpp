#include "foundation/quit.h"

#include <QScopedValueRollback>

#include "foundation/folders.h"
#include "platform/system/files.h"
#include "platform/system/process.h"
#include "platform/table/aliases.h"

namespace {

QString drive_to_release;
/// Every running copy that uses the drive holds this open, so only the last can open it exclusively.
std::unique_ptr<sys::File> marker;
/// Of the living QuitCleanup objects, the oldest first.
std::vector<const std::function<void()>*> clean_ups;

QString MarkerPath() {
    return Ret_Dir("NETREM.VQS");
}

/// For failures on the way out, when no box can help any more.
void WarnIfFailed(const Status& status) {
    if (!status)
        qWarning("%s: %s", qUtf8Printable(status.Error().path), qUtf8Printable(status.Error().text));
}

} // namespace

void VOQuit() {
    static bool quitting = false;
    if (!quitting) {
        const QScopedValueRollback entered(quitting, true);
        VONetCancelConnection();
        std::for_each(clean_ups.rbegin(), clean_ups.rend(), [](const auto* clean_up) { (*clean_up)(); });
    }
    sys::TheProcess().Exit(EXIT_FAILURE);
    std::abort();
}

QuitCleanup::QuitCleanup(std::function<void()> clean_up) : clean_up_(std::move(clean_up)) {
    clean_ups.push_back(&clean_up_);
}

QuitCleanup::~QuitCleanup() {
    std::erase(clean_ups, &clean_up_);
}

void VONetCancelConnection() {
    WarnIfFailed(table::CloseAll());
    if (drive_to_release.isEmpty())
        return;
    marker.reset();
    const bool last_user = bool(sys::Disk().Open(MarkerPath(), {.share = sys::Share::Exclusive}));
    if (last_user)
        WarnIfFailed(sys::TheProcess().Unmount(drive_to_release));
}

QString NetNeedCloseSet(const QString& drive) {
    if (drive.isEmpty()) {
        marker.reset();
    } else if (!marker) {
        if (!sys::IsFile(MarkerPath()))
            WarnIfFailed(sys::ReplaceFile(MarkerPath(), "Network drive in use"));
        if (auto opened = sys::Disk().Open(MarkerPath(), {}))
            marker = std::move(*opened);
    }
    return drive_to_release = drive;
}
