#pragma once

#include "platform/system/file_system.h"

class QObject;

/// Reads a file as bytes and little-endian numbers. On a reader that is not open, nothing moves and
/// nothing is read.
class FileOpen {
public:
    enum Origin { FromStart, FromCurrent, FromEnd };

    /// Shows an error box when the file cannot be opened.
    FileOpen(QObject* owner, const QString& name, sys::OpenMode mode = {});

    void Close() { file_.reset(); }
    bool IsOpen() const { return file_ != nullptr; }
    bool IsEof() const { return !file_ || position_ >= CurrentSize(); }
    /// Whether the latest open, read or move failed. Reading past the end is no failure.
    bool IsError() const { return failed_; }
    /// As it was at opening.
    qint64 Size() const { return size_; }

    /// How many bytes were read.
    qint64 ReadBlock(std::span<char> into);
    /// Exactly `count` bytes, with blanks for those past the end; none when not open.
    QByteArray ReadStr(qsizetype count);
    /// -1 when there is none.
    int ReadByte();
    /// In these two a byte past the end counts as a blank.
    quint16 ReadWord();
    qint32 ReadLong();

    /// -1 when not open.
    qint64 Position() const { return file_ ? position_ : -1; }
    /// Returns the offset given.
    qint64 Position(qint64 offset);
    /// The offset reached, counted from the start; 0 when not open.
    qint64 Seek(qint64 offset, Origin origin);
    qint64 GoTo(qint64 offset) { return Seek(offset, FromStart); }

private:
    qint64 CurrentSize() const { return file_->Size().ValueOr(0); }

    std::unique_ptr<sys::File> file_;
    qint64 size_ = 0;
    qint64 position_ = 0;
    bool failed_ = false;
};
