#include "platform/table/cdx_file.h"

#include <algorithm>

#include "platform/system/files.h"
#include "platform/table/cdx_builder.h"

namespace table {
namespace {

// The part of the file's header that changes; see docs/file-formats.md. The stamp comes last, so that
// it is never written without the rest.
constexpr int kFirstFreeAt = 4, kEditionAt = 8, kKindAt = 12, kKindSize = 4;
constexpr int kEndAt = 16, kMarkAt = 20, kCountAt = 24, kStampAt = 28, kChangingSize = 32;

/// Held shared by all who have the file open.
constexpr qint64 kPresenceLock = kLockBase;
/// Held by the one who joins or rebuilds.
constexpr qint64 kGateLock = kLockBase + 1;

constexpr Page kFront = CdxPages::kHeaderSize;

const std::string& BlankHeader() {
    static const std::string header = Catalogue::FileHeader(0);
    return header;
}

} // namespace

QString CdxFile::PathFor(const QString& table_path) {
    return sys::WithExtension(table_path, ".CDX");
}

std::string CdxFile::Encode(const Header& header) {
    std::string bytes = BlankHeader().substr(0, kChangingSize);
    const auto put = [&](int at, quint32 number) { qToLittleEndian(number, &bytes[at]); };
    put(0, header.directory);
    put(kFirstFreeAt, header.space.firstFree);
    put(kEditionAt, header.edition);
    put(kEndAt, header.space.end);
    put(kMarkAt, static_cast<quint32>(header.mark));
    put(kCountAt, header.version.count);
    put(kStampAt, header.version.stamp);
    return bytes;
}

Status CdxFile::ReadHeader() {
    std::string bytes(kChangingSize, '\0');
    VU_TRY(ReadExactly(*file_, 0, bytes));
    const auto get = [&](int at) { return qFromLittleEndian<quint32>(&bytes[at]); };
    const auto mark = static_cast<Mark>(get(kMarkAt));
    if (bytes.compare(kKindAt, kKindSize, BlankHeader(), kKindAt, kKindSize) != 0 || mark > Mark::Stale)
        return Damaged(Path(), "it is not an index");
    header_ = {.directory = get(0),
               .edition = get(kEditionAt),
               .space = {get(kEndAt), get(kFirstFreeAt)},
               .mark = mark,
               .version = {get(kStampAt), static_cast<RecNo>(get(kCountAt))}};
    return {};
}

Status CdxFile::WriteHeader(Mark mark) {
    if (!writable_)
        return Damaged(Path(), "it is out of date and cannot be written");
    header_.mark = mark;
    return file_->Write(0, Encode(header_));
}

Result<std::unique_ptr<CdxFile>> CdxFile::Create(const QString& path, sys::OpenMode mode, DbfFile& table,
                                                 std::span<const TagKeys> tags,
                                                 std::vector<std::string> entries) {
    Catalogue catalogue;
    for (const TagKeys& tag : tags)
        VU_TRY(catalogue.Define(tag));
    std::string bytes = BlankHeader() + catalogue.EncodeAt(kFront);
    bytes.replace(0, kChangingSize, Encode({.directory = kFront, .space = {kFront + catalogue.Size()}}));
    VU_TRY(sys::ReplaceFile(path, bytes));

    auto opened = Open(path, mode, table);
    VU_TRY(opened);
    CdxFile& index = **opened;
    VU_TRY(index.ReadHeader());
    VU_TRY(index.ReadCatalogue());
    index.pages_.Reset(index.header_.space);
    VU_TRY(index.AddTags(tags, std::move(entries)));
    VU_TRY(index.EndChange());
    return opened;
}

Result<std::unique_ptr<CdxFile>> CdxFile::Open(const QString& path, sys::OpenMode mode, DbfFile& table) {
    // Even a reader rebuilds an index that is out of date, if it may.
    auto file = sys::Disk().Open(path, {sys::Access::ReadWrite, mode.share});
    const bool writable = static_cast<bool>(file);
    if (!writable && mode.access == sys::Access::Read)
        file = sys::Disk().Open(path, mode);
    VU_TRY(file);
    std::unique_ptr<CdxFile> index(new CdxFile(std::move(*file), writable, table));
    VU_TRY(index->Join());
    return index;
}

/// An unsynced file that nobody has open was left by a crash, which may have been a power cut.
Status CdxFile::Join() {
    Latch gate;
    VU_TRY(gate.Take(*file_, kGateLock, writable_ ? sys::LockKind::Exclusive : sys::LockKind::Shared));
    const bool alone = !writable_ || file_->Lock(kPresenceLock, 1, sys::LockKind::Exclusive, sys::Wait::No);
    if (alone) {
        VU_TRY(ReadHeader());
        if (header_.mark == Mark::Announced || header_.mark == Mark::Unsynced)
            VU_TRY(WriteHeader(Mark::Stale));
    }
    return file_->Lock(kPresenceLock, 1, sys::LockKind::Shared, sys::Wait::Yes);
}

Status CdxFile::ReadCatalogue() {
    auto catalogue = Catalogue::Read(*file_, header_.directory, table_.Layout());
    VU_TRY(catalogue);
    if (catalogue->tags.size() < catalogue_.tags.size())
        return Damaged(Path(), "it has lost a tag");
    catalogue_ = std::move(*catalogue);
    catalogue_edition_ = header_.edition;
    return {};
}

Status CdxFile::Follow() {
    VU_TRY(ReadHeader());
    Latch gate;
    if (!Agrees() && writable_) {
        VU_TRY(gate.Take(*file_, kGateLock, sys::LockKind::Exclusive));
        VU_TRY(ReadHeader()); // another reader may have rebuilt it meanwhile
    }
    if (!Agrees())
        return Rebuild();
    const auto size = file_->Size();
    VU_TRY(size);
    if (*size < header_.space.end || header_.space.end % kPageSize != 0)
        return Damaged(Path(), "it ends too early");
    pages_.Reset(header_.space);
    return catalogue_edition_ == header_.edition ? Status() : ReadCatalogue();
}

/// The old catalogue counts until the new one is on the disk, and is free only once the header is too.
Status CdxFile::MoveCatalogue(Catalogue catalogue, Page page) {
    VU_TRY(file_->Write(page, catalogue.EncodeAt(page)));
    VU_TRY(file_->Sync());
    header_.directory = page;
    VU_TRY(WriteHeader(Mark::Stale));
    catalogue_ = std::move(catalogue);
    return file_->Sync();
}

Status CdxFile::Build(int tag, std::string entries) {
    const auto root = BuildTree(pages_, Tags()[tag].Format(), std::move(entries));
    VU_TRY(root);
    catalogue_.roots[tag] = *root;
    char bytes[sizeof(Page)];
    qToLittleEndian(*root, bytes);
    return file_->Write(catalogue_.headers[tag], {bytes, sizeof bytes});
}

/// Works in place, so that others can keep the file open and a full disk rarely stands in the way.
Status CdxFile::Rebuild() {
    VU_TRY(ReadCatalogue());
    auto entries = CollectEntries(table_, Tags());
    VU_TRY(entries);
    catalogue_edition_ = ++header_.edition;
    VU_TRY(WriteHeader(Mark::Stale));
    VU_TRY(file_->Sync());
    if (catalogue_.directory >= kFront + catalogue_.Size())
        VU_TRY(MoveCatalogue(catalogue_, kFront));
    pages_.Reset({catalogue_.directory + catalogue_.Size()});
    for (int tag = 0; tag < std::ssize(Tags()); ++tag)
        VU_TRY(Build(tag, std::move((*entries)[tag])));
    VU_TRY(file_->Resize(pages_.Used().end));
    return EndChange();
}

Status CdxFile::BeginChange() {
    VU_TRY(ReadHeader());
    if (header_.mark == Mark::Unsynced)
        return {};
    // The disk must know before any page reaches it. EndChange tells the next writer that it does.
    VU_TRY(WriteHeader(Mark::Announced));
    return file_->Sync();
}

Status CdxFile::Update(RecNo number, std::string_view before, std::string_view after) {
    for (int i = 0; i < std::ssize(Tags()); ++i) {
        const auto entryOf = [&, &tag = Tags()[i]](std::string_view record) {
            return !record.empty() && tag.Includes(record) ? tag.EntryOf(record, number) : std::string();
        };
        const std::string removed = entryOf(before), added = entryOf(after);
        if (removed == added)
            continue;
        if (!removed.empty())
            VU_TRY(Tree(i).Remove(removed));
        if (!added.empty())
            VU_TRY(Tree(i).Insert(added));
    }
    return {};
}

Status CdxFile::AddTags(std::span<const TagKeys> tags, std::vector<std::string> entries) {
    Catalogue catalogue = catalogue_;
    std::vector<int> places;
    for (const TagKeys& tag : tags) {
        const auto place = catalogue.Define(tag);
        VU_TRY(place);
        places.push_back(*place);
    }
    catalogue_edition_ = ++header_.edition;
    if (!std::ranges::equal(catalogue.tags, Tags(), {}, &TagKeys::Definition, &TagKeys::Definition)) {
        const CdxPages::Space space = pages_.Used();
        pages_.Reset({space.end + catalogue.Size(), space.firstFree});
        VU_TRY(MoveCatalogue(std::move(catalogue), space.end));
    }
    for (size_t i = 0; i < tags.size(); ++i)
        VU_TRY(Build(places[i], std::move(entries[i])));
    return {};
}

Status CdxFile::EndChange() {
    changed_ = true;
    header_.space = pages_.Used();
    header_.version = table_.Current();
    return WriteHeader(Mark::Unsynced);
}

Status CdxFile::Settle() {
    VU_TRY(ReadHeader());
    if (!Agrees() || header_.mark == Mark::Clean)
        return {};
    VU_TRY(file_->Sync());
    return WriteHeader(Mark::Clean);
}

} // namespace table
