#include "foundation/file_open.h"

#include <QtEndian>

#include "foundation/boxes.h"
#include "platform/system/files.h"

namespace {

template <class Number>
Number ReadNumber(FileOpen& reader) {
    const QByteArray bytes = reader.ReadStr(sizeof(Number));
    return bytes.isEmpty() ? 0 : qFromLittleEndian<Number>(bytes.data());
}

} // namespace

FileOpen::FileOpen(QObject* owner, const QString& name, sys::OpenMode mode) {
    auto opened = sys::Disk().Open(name, mode);
    failed_ = !opened;
    if (failed_) {
        BoxError(owner, "Error opening file " + sys::Shown(name));
        return;
    }
    file_ = std::move(*opened);
    size_ = CurrentSize();
}

qint64 FileOpen::ReadBlock(std::span<char> into) {
    if (!file_)
        return 0;
    const auto read = file_->Read(position_, into);
    failed_ = !read;
    position_ += read.ValueOr(0);
    return read.ValueOr(0);
}

QByteArray FileOpen::ReadStr(qsizetype count) {
    QByteArray bytes(file_ ? count : 0, ' ');
    ReadBlock(bytes);
    return bytes;
}

int FileOpen::ReadByte() {
    char byte = 0;
    return ReadBlock({&byte, 1}) == 1 ? static_cast<uchar>(byte) : -1;
}

quint16 FileOpen::ReadWord() {
    return ReadNumber<quint16>(*this);
}

qint32 FileOpen::ReadLong() {
    return ReadNumber<qint32>(*this);
}

qint64 FileOpen::Position(qint64 offset) {
    GoTo(offset);
    return offset;
}

qint64 FileOpen::Seek(qint64 offset, Origin origin) {
    if (!file_)
        return 0;
    const qint64 target = offset + (origin == FromCurrent ? position_
                                    : origin == FromEnd   ? CurrentSize()
                                                          : 0);
    failed_ = target < 0;
    return position_ = failed_ ? position_ : target;
}
