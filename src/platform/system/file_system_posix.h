#pragma once

#include <QByteArray>

struct flock;

namespace sys {

/// The type of the file system that holds an open file, as statfs names it in f_type; replaced through
/// Seam<FileSystemTypes>, so that a test can have a local folder taken for a network share.
class FileSystemTypes {
public:
    virtual ~FileSystemTypes() = default;
    /// 0 when it cannot be told.
    virtual long TypeOf(int descriptor) const;
    /// The same for a folder, as spelled on disk.
    virtual long TypeOfFolder(const QByteArray& folder) const;
};

/// The range-lock call, fcntl with F_OFD_SETLK, which never waits; replaced through Seam<RangeLockCall>, so
/// that a test can have a lock refused as a share's client refuses it.
class RangeLockCall {
public:
    virtual ~RangeLockCall() = default;
    /// 0, or the errno of the refusal.
    virtual int Set(int descriptor, struct flock& range) const;
};

/// The rename that never replaces a name, renameat2 with RENAME_NOREPLACE; replaced through
/// Seam<NoReplaceRename>, so that a test can have the flag refused as NFS refuses it (EINVAL).
class NoReplaceRename {
public:
    virtual ~NoReplaceRename() = default;
    /// 0, or the errno of the refusal.
    virtual int Rename(const char* from, const char* to) const;
};

} // namespace sys
