#include "platform/table/dbf_file.h"

#include <QRandomGenerator>
#include <algorithm>

#include "platform/system/clock.h"
#include "platform/system/files.h"

namespace table {
namespace {

// The header and the field descriptors; see docs/file-formats.md.
constexpr int kBlockSize = 32;
constexpr int kDateAt = 1, kCountAt = 4, kHeaderLengthAt = 8, kRecordLengthAt = 10;
constexpr int kStampAt = 16, kUnconfirmedAt = 20, kCodePageAt = 29;
constexpr int kNameSize = 10, kTypeAt = 11, kLengthAt = 16, kDecimalsAt = 17;
constexpr char kPlainSignature = '\x03', kMemoSignature = '\xF5', kCodePage850 = '\x02';
constexpr char kEndOfFields = '\x0D', kEndOfFile = '\x1A';

constexpr RecNo kMaxRecords = 1'000'000'000;
constexpr int kChunkSize = 128 * 1024;
/// A record this near to the ones last read continues a walk through the table.
constexpr int kNearby = 4;

Version NewVersion(RecNo count) {
    return {QRandomGenerator::global()->generate(), count};
}

void PutVersion(char* header, Version version, RecNo confirmed) {
    const Date today = sys::Today();
    header[kDateAt] = static_cast<char>(today.Year() - 1900);
    header[kDateAt + 1] = static_cast<char>(today.Month());
    header[kDateAt + 2] = static_cast<char>(today.Day());
    qToLittleEndian<qint32>(version.count, header + kCountAt);
    qToLittleEndian<quint32>(version.stamp, header + kStampAt);
    qToLittleEndian<qint32>(version.count - confirmed, header + kUnconfirmedAt);
}

Dimensions DimensionsOf(const DbfFile::Head& head) {
    return {qFromLittleEndian<quint32>(&head[kCountAt]), qFromLittleEndian<quint16>(&head[kHeaderLengthAt]),
            qFromLittleEndian<quint16>(&head[kRecordLengthAt])};
}

// A character field has no decimals, and uses their byte for lengths over 255.
std::string EncodeField(const Field& field) {
    std::string block(kBlockSize, '\0');
    std::ranges::copy(field.name.toLatin1(), block.begin());
    block[kTypeAt] = static_cast<char>(field.type);
    qToLittleEndian<quint16>(field.length | field.decimals << 8, &block[kLengthAt]);
    return block;
}

Field DecodeField(const char* block) {
    const QString name = QString::fromLatin1(block, qstrnlen(block, kNameSize));
    const auto type = static_cast<FieldType>(block[kTypeAt]);
    if (type == FieldType::Character)
        return {name, type, qFromLittleEndian<quint16>(block + kLengthAt)};
    return {name, type, static_cast<quint8>(block[kLengthAt]), static_cast<quint8>(block[kDecimalsAt])};
}

Result<RecordLayout> ReadLayout(const sys::File& file, const Dimensions& dimensions) {
    std::string header(dimensions.headerLength, '\0');
    VU_TRY(ReadExactly(file, 0, header));
    Structure fields;
    size_t at = kBlockSize;
    for (; at + kBlockSize < header.size() && header[at] != kEndOfFields; at += kBlockSize)
        fields.push_back(DecodeField(&header[at]));
    if (at >= header.size() || header[at] != kEndOfFields)
        return Damaged(file.Path(), "its list of fields has no end");
    auto layout = RecordLayout::Of(std::move(fields));
    if (!layout)
        return Damaged(file.Path(), layout.Error().text);
    if (layout->Length() != dimensions.recordLength)
        return Damaged(file.Path(), "its fields do not add up to its record length");
    return layout;
}

} // namespace

Result<Dimensions> ReadDimensions(const QString& path) {
    const auto file = sys::Disk().Open(path, {sys::Access::Read, sys::Share::Exclusive});
    VU_TRY(file);
    DbfFile::Head head;
    VU_TRY(ReadExactly(**file, 0, head));
    return DimensionsOf(head);
}

Status DbfFile::Create(const QString& path, const RecordLayout& layout) {
    std::string header(kBlockSize, '\0');
    for (const Field& field : layout.Fields())
        header += EncodeField(field);
    header += kEndOfFields;
    header[0] = layout.HasMemo() ? kMemoSignature : kPlainSignature;
    header[kCodePageAt] = kCodePage850;
    qToLittleEndian<quint16>(header.size(), &header[kHeaderLengthAt]);
    qToLittleEndian<quint16>(layout.Length(), &header[kRecordLengthAt]);
    PutVersion(header.data(), NewVersion(0), 0);
    return sys::ReplaceFile(path, header + kEndOfFile);
}

Result<std::unique_ptr<DbfFile>> DbfFile::Open(const QString& path, sys::OpenMode mode) {
    auto file = sys::Disk().Open(path, mode);
    VU_TRY(file);
    Head head;
    VU_TRY(ReadExactly(**file, 0, head));
    if (head[0] != kPlainSignature && head[0] != kMemoSignature)
        return Damaged((*file)->Path(), "it is not a table");
    const Dimensions dimensions = DimensionsOf(head);
    auto layout = ReadLayout(**file, dimensions);
    VU_TRY(layout);

    std::unique_ptr<DbfFile> table(new DbfFile);
    table->path_ = (*file)->Path();
    table->mode_ = mode;
    table->file_ = std::move(*file);
    table->layout_ = std::move(*layout);
    table->header_length_ = dimensions.headerLength;
    return table;
}

Status DbfFile::CheckOpen() const {
    if (!file_)
        return Failure{Failure::Io, "The table could not be opened again after packing", path_};
    return {};
}

qint64 DbfFile::OffsetOf(RecNo record) const {
    return header_length_ + qint64{record - 1} * layout_.Length();
}

Status DbfFile::ReadHeader() {
    VU_TRY(CheckOpen());
    Head head;
    VU_TRY(ReadExactly(*file_, 0, head));
    if (head == head_)
        return {};
    const auto size = file_->Size();
    VU_TRY(size);
    const qint64 held = (*size - header_length_) / layout_.Length();
    const qint64 counted = DimensionsOf(head).records;
    const qint64 confirmed = counted - qFromLittleEndian<quint32>(&head[kUnconfirmedAt]);
    // A power cut may keep the count of an append that was never committed, and lose its record.
    if (counted > kMaxRecords || held < (confirmed < 0 ? counted : confirmed))
        return Damaged(path_, "it holds fewer records than its header counts");
    head_ = head;
    version_ = {qFromLittleEndian<quint32>(&head[kStampAt]), static_cast<RecNo>(std::min(counted, held))};
    confirmed_ = static_cast<RecNo>(std::max<qint64>(confirmed, 0));
    return {};
}

bool DbfFile::IsUnchanged() const {
    Head head;
    return file_ && ReadExactly(*file_, 0, head) && head == head_;
}

Status DbfFile::WriteHeader(Version version) {
    const RecNo confirmed = std::min(std::max(confirmed_, synced_), version.count);
    Head head = head_;
    PutVersion(head.data(), version, confirmed);
    unsynced_ = true;
    VU_TRY(file_->Write(0, {head.data(), std::ssize(head)}));
    head_ = head;
    version_ = version;
    confirmed_ = confirmed;
    return {};
}

Result<std::string_view> DbfFile::Read(RecNo record) {
    if (record < window_first_ || record >= window_first_ + window_count_)
        VU_TRY(FillWindow(record));
    const size_t length = layout_.Length();
    return std::string_view(window_).substr((record - window_first_) * length, length);
}

Status DbfFile::FillWindow(RecNo record) {
    VU_TRY(CheckOpen());
    const int grown = std::clamp(window_count_ * 2, 1, kChunkSize / layout_.Length());
    RecNo first = record, last = record;
    if (record >= window_first_ && record < window_first_ + window_count_ + kNearby)
        last = std::min(record + grown - 1, Count());
    else if (record < window_first_ && record >= window_first_ - kNearby)
        first = std::max(record - grown + 1, 1);

    ++misses_;
    window_count_ = 0;
    const size_t size = static_cast<size_t>(last - first + 1) * layout_.Length();
    window_.resize(std::max(size, window_.size()));
    VU_TRY(ReadExactly(*file_, OffsetOf(first), {window_.data(), size}));
    window_first_ = first;
    window_count_ = last - first + 1;
    return {};
}

Status DbfFile::Scan(const std::function<Status(RecNo, std::string_view)>& visit) {
    const size_t length = layout_.Length();
    const RecNo last = Count();
    std::string chunk;
    for (RecNo record = 1; record <= last;) {
        chunk.resize(std::min<size_t>(kChunkSize / length, last - record + 1) * length);
        VU_TRY(CheckOpen());
        VU_TRY(ReadExactly(*file_, OffsetOf(record), chunk));
        for (size_t at = 0; at < chunk.size(); at += length)
            VU_TRY(visit(record++, std::string_view(chunk).substr(at, length)));
    }
    return {};
}

Status DbfFile::Touch() {
    return WriteHeader(NewVersion(Count()));
}

Status DbfFile::Update(RecNo record, std::string_view bytes) {
    const auto before = Read(record);
    VU_TRY(before);
    VU_TRY(Touch());
    window_count_ = 0;
    const Status written = file_->Write(OffsetOf(record), bytes);
    if (!written) // a first part may have been written
        std::ignore = file_->Write(OffsetOf(record), *before);
    return written;
}

Status DbfFile::Append(std::string_view records) {
    const qint64 count = Count() + std::ssize(records) / layout_.Length();
    if (count > kMaxRecords)
        return Failure{Failure::Invalid, "The table is full", path_};
    const qint64 end = OffsetOf(Count() + 1);
    const Status written = file_->Write(end, std::string(records) + kEndOfFile);
    if (written)
        return WriteHeader(NewVersion(static_cast<RecNo>(count)));
    // Readers that go by the end mark and not by the count must not see half a record.
    std::ignore = file_->Resize(end + 1);
    std::ignore = file_->Write(end, {&kEndOfFile, 1});
    return written;
}

Status DbfFile::CopyLiveRecords(sys::File& target, const Progress& progress) {
    std::string header(header_length_, '\0');
    VU_TRY(ReadExactly(*file_, 0, header));
    RecNo kept = 0;
    std::string chunk;
    qint64 end = header_length_;
    VU_TRY(Scan([&](RecNo record, std::string_view bytes) -> Status {
        progress.Reached(record);
        if (bytes[0] == RecordLayout::kDeletedFlag)
            return {};
        ++kept;
        chunk += bytes;
        if (chunk.size() < kChunkSize)
            return {};
        VU_TRY(target.Write(end, chunk));
        end += std::ssize(chunk);
        chunk.clear();
        return {};
    }));
    VU_TRY(target.Write(end, chunk + kEndOfFile));
    PutVersion(header.data(), NewVersion(kept), kept);
    return target.Write(0, header);
}

Status DbfFile::Pack(const Progress& progress) {
    const Status replaced = sys::ReplaceFile(path_, [&](sys::File& target) -> Status {
        VU_TRY(CopyLiveRecords(target, progress));
        file_.reset(); // an open file cannot be replaced
        return {};
    });
    if (!file_) {
        synced_ = 0;
        auto reopened = sys::Disk().Open(path_, mode_);
        VU_TRY(reopened);
        file_ = std::move(*reopened);
    }
    return replaced;
}

Status DbfFile::Zap() {
    window_count_ = synced_ = 0;
    VU_TRY(WriteHeader(NewVersion(0)));
    VU_TRY(Sync()); // the records must not go before their count
    VU_TRY(file_->Write(header_length_, {&kEndOfFile, 1}));
    VU_TRY(file_->Resize(header_length_ + 1));
    return Sync();
}

Status DbfFile::Sync() {
    VU_TRY(CheckOpen());
    VU_TRY(file_->Sync());
    unsynced_ = false;
    synced_ = Count();
    return {};
}

Status DbfFile::Confirm() {
    return WriteHeader(version_);
}

} // namespace table
