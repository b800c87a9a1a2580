#pragma once

#include <windows.h>

namespace sys {

/// The system's call that renames a file or folder; replaced through Seam<FileCalls>, so that a test can
/// have it refuse as Windows does where Wine lets it pass: Wine renames a folder while another program
/// holds a file inside it.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual BOOL Move(const wchar_t* from, const wchar_t* to, DWORD flags) {
        return MoveFileExW(from, to, flags);
    }
};

} // namespace sys
