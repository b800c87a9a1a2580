#include "platform/table/memo_file.h"

#include <array>

#include "platform/system/files.h"

namespace table {
namespace {

constexpr int kHeaderSize = 512, kBlockSizeAt = 6;
constexpr int kNewBlockSize = 64;
/// A text begins with its kind and its length.
constexpr int kPrefixSize = 8, kLengthAt = 4;
constexpr quint32 kTextKind = 1;

} // namespace

QString MemoFile::PathFor(const QString& table_path) {
    return sys::WithExtension(table_path, ".FPT");
}

Status MemoFile::Create(const QString& path) {
    QByteArray header(kHeaderSize, '\0');
    qToBigEndian<quint32>(kHeaderSize / kNewBlockSize, header.data());
    qToBigEndian<quint16>(kNewBlockSize, header.data() + kBlockSizeAt);
    return sys::ReplaceFile(path, header);
}

Result<std::unique_ptr<MemoFile>> MemoFile::Open(const QString& path, sys::OpenMode mode) {
    auto file = sys::Disk().Open(path, mode);
    VU_TRY(file);
    std::array<char, kHeaderSize> header;
    VU_TRY(ReadExactly(**file, 0, header));
    const int block_size = qFromBigEndian<quint16>(&header[kBlockSizeAt]);
    if (block_size == 0)
        return Damaged(path, "its blocks have no size");
    return std::unique_ptr<MemoFile>(new MemoFile(std::move(*file), block_size));
}

Result<QByteArray> MemoFile::Read(qint64 block) const {
    if (block == 0)
        return QByteArray();
    const qint64 offset = block * block_size_;
    if (offset < kHeaderSize)
        return Damaged(file_->Path(), "a record points into its header");
    std::array<char, kPrefixSize> prefix;
    VU_TRY(ReadExactly(*file_, offset, prefix));
    const auto size = file_->Size();
    VU_TRY(size);
    const qint64 length = qFromBigEndian<quint32>(&prefix[kLengthAt]);
    if (qFromBigEndian<quint32>(prefix.data()) != kTextKind || offset + kPrefixSize + length > *size)
        return Damaged(file_->Path(), QString("block %1 holds no text").arg(block));
    QByteArray text(length, Qt::Uninitialized);
    VU_TRY(ReadExactly(*file_, offset + kPrefixSize, {text.data(), static_cast<size_t>(length)}));
    return text;
}

Result<qint64> MemoFile::Add(const QByteArray& text) {
    // The size tells the first free block even when a crash has left the header behind.
    const auto size = file_->Size();
    VU_TRY(size);
    const qint64 block = BlocksFor(*size);
    const qint64 blocks = BlocksFor(kPrefixSize + text.size());
    QByteArray bytes(blocks * block_size_, '\0');
    qToBigEndian<quint32>(kTextKind, bytes.data());
    qToBigEndian<quint32>(text.size(), bytes.data() + kLengthAt);
    bytes.replace(kPrefixSize, text.size(), text);
    unsynced_ = true;
    VU_TRY(file_->Write(block * block_size_, bytes));
    VU_TRY(WriteNextFree(block + blocks));
    return block;
}

Status MemoFile::WriteNextFree(qint64 block) {
    char bytes[sizeof(quint32)];
    qToBigEndian<quint32>(block, bytes);
    return file_->Write(0, {bytes, sizeof bytes});
}

Status MemoFile::Sync() {
    if (unsynced_)
        VU_TRY(file_->Sync());
    unsynced_ = false;
    return {};
}

Status MemoFile::Clear() {
    VU_TRY(file_->Resize(kHeaderSize));
    return WriteNextFree(BlocksFor(kHeaderSize));
}

} // namespace table
