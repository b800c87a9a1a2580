#pragma once

#include <windows.h>

#include <QtGlobal>

namespace sys {

/// The system's calls that open a file, rename a file or folder and lock the bytes by which the files of
/// this layer are told; replaced through Seam<FileCalls>, so that a test can have them refuse as Windows does
/// where Wine lets them pass: Wine renames a folder while another program holds a file inside it, and locks
/// bytes on every disk, where a share may refuse them.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    /// CreateFileW, as every open of a file by this layer calls it. A file pending deletion refuses it
    /// with ERROR_ACCESS_DENIED, which Wine never answers.
    virtual HANDLE Open(const wchar_t* path, DWORD access, DWORD share, DWORD creation, DWORD flags) {
        return CreateFileW(path, access, share, nullptr, creation, flags, nullptr);
    }
    /// GetFileAttributesW, as a look at who holds a file calls it.
    virtual DWORD Attributes(const wchar_t* path) { return GetFileAttributesW(path); }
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
