#pragma once

#include <windows.h>

#include <QtGlobal>

namespace sys {

/// The system's calls that rename a file or folder and that lock the byte by which the files of this layer
/// are told; replaced through Seam<FileCalls>, so that a test can have them refuse as Windows does where
/// Wine lets them pass: Wine renames a folder while another program holds a file inside it, and locks
/// bytes on every disk, where a share may refuse them.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual BOOL Move(const wchar_t* from, const wchar_t* to, DWORD flags) {
        return MoveFileExW(from, to, flags);
    }
    /// LockFileEx of one byte.
    virtual BOOL LockByte(HANDLE file, DWORD flags, OVERLAPPED* at) {
        return LockFileEx(file, flags, 0, 1, 0, at);
    }
    /// LockFileEx of a File's range, which an SMB server may refuse with ERROR_SHARING_VIOLATION where
    /// a disk says ERROR_LOCK_VIOLATION.
    virtual BOOL LockRange(HANDLE file, DWORD flags, qint64 length, OVERLAPPED* at) {
        return LockFileEx(file, flags, 0, DWORD(length), DWORD(length >> 32), at);
    }
};

} // namespace sys
