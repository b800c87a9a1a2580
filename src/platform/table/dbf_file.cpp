#include "platform/table/dbf_file.h"

#include <algorithm>

#include "platform/system/files.h"

namespace table {
namespace {

constexpr char kEndOfFile = '\x1A';
constexpr RecNo kMaxRecords = 1'000'000'000;
constexpr int kChunkSize = 128 * 1024;
/// A record this near to the ones last read continues a walk through the table.
constexpr int kNearby = 4;

RewriteWatch& Watch() {
    static RewriteWatch watch;
    return watch;
}

Result<std::shared_ptr<void>> NoteRewrite(const QString& path, RecNo first, RecNo count) {
    return Watch() ? Watch()(path, first, count) : std::shared_ptr<void>();
}

} // namespace

void WatchRewrites(RewriteWatch watch) {
    Watch() = std::move(watch);
}

Status DbfFile::Create(const QString& path, const RecordLayout& layout) {
    return sys::ReplaceFile(path, EncodeHeader(layout) + kEndOfFile);
}

Result<std::unique_ptr<DbfFile>> DbfFile::Open(const QString& path, sys::OpenMode mode) {
    auto file = sys::Disk().Open(path, mode);
    VU_TRY(file);
    Head head;
    VU_TRY(ReadExactly(**file, 0, head));
    auto layout = ReadLayout(**file, head);
    VU_TRY(layout);

    std::unique_ptr<DbfFile> table(new DbfFile);
    table->path_ = (*file)->Path();
    table->mode_ = mode;
    table->file_ = std::move(*file);
    table->layout_ = std::move(*layout);
    table->header_length_ = DimensionsOf(head).headerLength;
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
    const qint64 confirmed = counted - UnconfirmedOf(head);
    // A power cut may keep the count of an append that was never committed, and lose its record.
    if (counted > kMaxRecords || held < (confirmed < 0 ? counted : confirmed))
        return Damaged(path_, "it holds fewer records than its header counts");
    // Records that would be written over by the next append.
    if (held > counted + kLargestAppend)
        return Damaged(path_, "it holds more records than its header counts");
    head_ = head;
    version_ = {StampOf(head), static_cast<RecNo>(std::min(counted, held))};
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
    const int most = kChunkSize / layout_.Length();
    const int grown = std::clamp(window_count_ * 2, 1, most);
    RecNo first = record, last = record;
    if (record >= window_first_ && record < window_first_ + window_count_ + kNearby)
        last = std::min(record + grown - 1, Count());
    else if (record < window_first_ && record >= window_first_ - kNearby)
        first = std::max(record - grown + 1, 1);
    else // a jump halves the window: a walk through an order that keeps mostly to the table's goes on
         // reading ahead, and a run of seeks soon reads single records again
        last = std::min(record + std::clamp(window_count_ / 2, 1, most) - 1, Count());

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

Status DbfFile::WriteRecords(RecNo first, std::string_view bytes) {
    const qint64 offset = OffsetOf(first);
    written_from_ = written_to_ == 0 ? offset : std::min(written_from_, offset);
    written_to_ = std::max<qint64>(written_to_, offset + std::ssize(bytes));
    return file_->Write(offset, bytes);
}

Status DbfFile::Touch() {
    return WriteHeader(version_.Next(Count()));
}

Status DbfFile::Update(RecNo record, std::string_view bytes) {
    const auto before = Read(record);
    VU_TRY(before);
    const auto noted = NoteRewrite(path_, record, 1);
    VU_TRY(noted);
    VU_TRY(Touch());
    const Status written = WriteRecords(record, bytes);
    if (!written) { // a first part may have been written
        window_count_ = 0;
        std::ignore = WriteRecords(record, *before);
        return written;
    }
    // The read above put the record in the window, which now holds what the file does: the record need
    // not be read again.
    if (std::ssize(bytes) == layout_.Length())
        window_.replace((record - window_first_) * layout_.Length(), bytes.size(), bytes);
    else
        window_count_ = 0;
    return {};
}

Status DbfFile::Append(std::string_view records) {
    const qint64 count = Count() + std::ssize(records) / layout_.Length();
    if (count > kMaxRecords)
        return Failure{Failure::Invalid, "The table is full", path_};
    if (const Status written = WriteRecords(Count() + 1, std::string(records) + kEndOfFile); !written) {
        CutAfterLastRecord();
        return written;
    }
    const Status counted = WriteHeader(version_.Next(static_cast<RecNo>(count)));
    if (!counted) // the new count may have been written all the same
        UndoAppend(Count());
    return counted;
}

void DbfFile::UndoAppend(RecNo count) {
    // The next append writes over the records taken back, as many as one append writes beyond the count.
    const auto noted = NoteRewrite(path_, count + 1, Count() - count + static_cast<RecNo>(kLargestAppend));
    if (WriteHeader(version_.Next(count))) // the records must not go before their count
        CutAfterLastRecord();
}

/// For readers that go by the end mark and not by the count.
void DbfFile::CutAfterLastRecord() {
    const qint64 end = OffsetOf(Count() + 1);
    std::ignore = file_->Resize(end + 1);
    std::ignore = file_->Write(end, {&kEndOfFile, 1});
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
    PutVersion(header.data(), version_.Next(kept), kept);
    return target.Write(0, header);
}

Status DbfFile::Pack(const Progress& progress) {
    const auto noted = NoteRewrite(path_, 1, 0);
    VU_TRY(noted);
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
    const auto noted = NoteRewrite(path_, 1, 0);
    VU_TRY(noted);
    window_count_ = synced_ = 0;
    sync_failed_ = false; // what it may have lost goes anyway
    VU_TRY(WriteHeader(version_.Next(0)));
    VU_TRY(Sync()); // the records must not go before their count
    VU_TRY(file_->Write(header_length_, {&kEndOfFile, 1}));
    VU_TRY(file_->Resize(header_length_ + 1));
    return Sync();
}

Status DbfFile::Sync() {
    VU_TRY(CheckOpen());
    if (const Status synced = file_->Sync(); !synced) {
        sync_failed_ = true;
        return synced;
    }
    if (sync_failed_)
        return Failure{Failure::Io, "Earlier changes may not have reached the disk", path_};
    unsynced_ = false;
    written_to_ = 0;
    synced_ = Count();
    return {};
}

Status DbfFile::WriteAgain() {
    VU_TRY(CheckOpen());
    const auto rewrite = [this](qint64 offset, qint64 size) -> Status {
        std::string bytes(size, '\0');
        const auto count = file_->Read(offset, bytes);
        VU_TRY(count);
        return file_->Write(offset, {bytes.data(), *count});
    };
    for (qint64 at = written_from_; at < written_to_; at += kChunkSize)
        VU_TRY(rewrite(at, std::min<qint64>(kChunkSize, written_to_ - at)));
    VU_TRY(rewrite(0, std::ssize(head_)));
    sync_failed_ = false;
    return {};
}

Status DbfFile::Confirm() {
    return WriteHeader(version_);
}

} // namespace table
