#include "platform/table/cdx_pages.h"

#include <algorithm>
#include <array>

namespace table {
namespace {

constexpr size_t kMaxKeptBytes = 16 << 20;
constexpr size_t kMaxWindowSize = 64 * kPageSize;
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
    window_.clear();
}

/// Valid until the next call. Reads ahead when the pages are asked for one after the other, as the leaves
/// of a freshly built tag are in a scan.
Result<std::string_view> CdxPages::Read(Page page) {
    if (page % kPageSize != 0 || page < kHeaderSize || page >= space_.end)
        return Damage("it points to a page that it does not have");
    const size_t window_end = window_first_ + window_.size();
    if (page < window_first_ || page + kPageSize > window_end) {
        ++misses_;
        window_.resize(
            std::clamp<size_t>(page == window_end ? 2 * window_.size() : 0, kPageSize, kMaxWindowSize));
        window_first_ = page;
        const auto count = file_.Read(page, window_);
        window_.resize(count.ValueOr(0));
        VU_TRY(count);
        if (*count < kPageSize)
            return Damage("it ends too early");
    }
    return std::string_view(window_).substr(page - window_first_, kPageSize);
}

Status CdxPages::Write(Page page, std::string_view bytes) {
    window_.clear();
    return file_.Write(page, bytes);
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
    const auto bytes = Read(page);
    VU_TRY(bytes);
    auto node = Node::Decode(*bytes, format);
    if (!node)
        return Damage(QString("the page at %1 is no node").arg(page));
    return Keep(page, std::move(*node));
}

Status CdxPages::Save(Page page, Node node) {
    std::string bytes;
    node.EncodeTo(bytes);
    Keep(page, std::move(node));
    return Write(page, bytes);
}

Result<Page> CdxPages::Extend(size_t size) {
    if (space_.end + size > kMaxFileSize)
        return Failure{Failure::Io, "The index file is full", file_.Path()};
    return std::exchange(space_.end, space_.end + size);
}

Result<Page> CdxPages::Allocate() {
    if (space_.firstFree == 0)
        return Extend(kPageSize);
    const auto bytes = Read(space_.firstFree);
    VU_TRY(bytes);
    if (qFromLittleEndian<quint32>(bytes->data()) != kReleasedMark)
        return Damage("a page in use is listed as free");
    return std::exchange(space_.firstFree, qFromLittleEndian<Page>(bytes->data() + kNextReleasedAt));
}

Status CdxPages::Release(Page page) {
    nodes_.erase(page);
    ReleasedPage bytes;
    qToLittleEndian(kReleasedMark, bytes.data());
    qToLittleEndian(std::exchange(space_.firstFree, page), &bytes[kNextReleasedAt]);
    return Write(page, {bytes.data(), bytes.size()});
}

Status CdxPages::Append(std::string_view pages) {
    const auto first = Extend(pages.size());
    VU_TRY(first);
    return Write(*first, pages);
}

} // namespace table
