#include "tests/platform/system/support/other_program.h"

#include <QtGlobal>
#include <thread>

#include "platform/system/native_win32.h"

// CreateFileW, dwShareMode: "If this parameter is zero and CreateFile succeeds, the file or device cannot be
// shared and cannot be opened again until the handle to the file or device is closed." And: "The sharing
// options for each open handle remain in effect until that handle is closed, regardless of process
// context." So a handle of another thread that shares nothing stands for another program's.

struct OtherProgramsHold::Hold {
    HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool held = false;
    std::thread holder;

    ~Hold() {
        CloseHandle(opened);
        CloseHandle(release);
    }
};

OtherProgramsHold::OtherProgramsHold(const QString& path) : hold_(new Hold) {
    const std::wstring wide = sys::WidePath(path);
    hold_->holder = std::thread([hold = hold_.get(), wide] {
        const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        hold->held = file != INVALID_HANDLE_VALUE;
        SetEvent(hold->opened);
        if (!hold->held)
            return;
        WaitForSingleObject(hold->release, INFINITE);
        CloseHandle(file);
    });
    WaitForSingleObject(hold_->opened, INFINITE);
    if (!hold_->held) {
        hold_->holder.join();
        qFatal("Cannot hold %s", qPrintable(path));
    }
}

OtherProgramsHold::~OtherProgramsHold() {
    Release();
}

void OtherProgramsHold::Release() {
    if (!hold_->holder.joinable())
        return;
    SetEvent(hold_->release);
    hold_->holder.join();
}
