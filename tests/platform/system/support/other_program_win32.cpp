#include "tests/platform/system/support/other_program.h"

#include "platform/system/native_win32.h"

struct OtherProgramsHold::Hold {
    HANDLE file;
};

OtherProgramsHold::OtherProgramsHold(const QString& path)
    : hold_(new Hold{
          CreateFileW(sys::WidePath(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)}) {
    if (hold_->file == INVALID_HANDLE_VALUE)
        qFatal("Cannot hold %s", qPrintable(path));
}

OtherProgramsHold::~OtherProgramsHold() {
    Release();
}

void OtherProgramsHold::Release() {
    if (hold_->file != INVALID_HANDLE_VALUE)
        CloseHandle(std::exchange(hold_->file, INVALID_HANDLE_VALUE));
}
