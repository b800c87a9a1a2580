#include "platform/table/cdx_pages.h"

#include <array>

namespace table {
namespace {

constexpr size_t kMaxKeptBytes = 16 << 20;
constexpr Page kMaxFileSize = 0x7FFFFFFF;

/// A released page begins with this, as no node does, and goes on with the next such page.
constexpr quint32 kReleasedMark = 0xFFFFFFFF;
using ReleasedPage = std::array<char, 8>;
constexpr int kNextReleasedAt = 4;

} // namespace

void CdxPages::Reset(Space space) {
    space_ = space;
    nodes_.clear();
    kept_bytes_ = 0;
}

Status CdxPages::Read(Page page, std::span<char> into) const {
    if (page % kPageSize != 0 || page < kHeaderSize || page >= space_.end)
        return Damage("it points to a page that it does not have");
    return ReadExactly(file_, page, into);
}

NodePtr CdxPages::Keep(Page page, Node node) {
    if (kept_bytes_ > kMaxKeptBytes)
        Reset(space_);
    NodePtr& kept = nodes_[page];
    if (!kept)
        kept_bytes_ += kPageSize + node.entries.size();
    return kept = std::make_shared<const Node>(std::move(node));
}

Result<NodePtr> CdxPages::Load(Page page, const KeyFormat& format) {
    if (const auto kept = nodes_.find(page); kept != nodes_.end() && kept->second->format == format)
        return kept->second;
    ++misses_;
    std::array<char, kPageSize> bytes;
    VU_TRY(Read(page, bytes));
    auto node = Node::Decode({bytes.data(), bytes.size()}, format);
    if (!node)
        return Damage(QString("the page at %1 is no node").arg(page));
    return Keep(page, std::move(*node));
}

Status CdxPages::Save(Page page, Node node) {
    std::string bytes;
    node.EncodeTo(bytes);
    Keep(page, std::move(node));
    return file_.Write(page, bytes);
}

Result<Page> CdxPages::Extend(size_t size) {
    if (space_.end + size > kMaxFileSize)
        return Failure{Failure::Io, "The index file is full", file_.Path()};
    return std::exchange(space_.end, space_.end + size);
}

Result<Page> CdxPages::Allocate() {
    if (space_.firstFree == 0)
        return Extend(kPageSize);
    ReleasedPage bytes;
    VU_TRY(Read(space_.firstFree, bytes));
    if (qFromLittleEndian<quint32>(bytes.data()) != kReleasedMark)
        return Damage("a page in use is listed as free");
    return std::exchange(space_.firstFree, qFromLittleEndian<Page>(&bytes[kNextReleasedAt]));
}

Status CdxPages::Release(Page page) {
    nodes_.erase(page);
    ReleasedPage bytes;
    qToLittleEndian(kReleasedMark, bytes.data());
    qToLittleEndian(std::exchange(space_.firstFree, page), &bytes[kNextReleasedAt]);
    return file_.Write(page, {bytes.data(), std::ssize(bytes)});
}

Status CdxPages::Append(std::string_view pages) {
    const auto first = Extend(pages.size());
    VU_TRY(first);
    return file_.Write(*first, pages);
}

} // namespace table
