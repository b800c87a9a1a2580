#pragma once

namespace sys {

/// The type of the file system that holds an open file, as statfs names it in f_type; replaced through
/// Seam<FileSystemTypes>, so that a test can have a local folder taken for a network share.
class FileSystemTypes {
public:
    virtual ~FileSystemTypes() = default;
    /// 0 when it cannot be told.
    virtual long TypeOf(int descriptor) const;
};

} // namespace sys
