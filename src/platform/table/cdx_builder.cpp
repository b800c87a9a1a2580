#include "platform/table/cdx_builder.h"

#include <algorithm>
#include <cstring>

namespace table {
namespace {

constexpr size_t kWriteSize = 256 * 1024;

/// An entry being sorted, with eight of its bytes as a number that compares as they do.
struct Item {
    quint64 digit;
    const char* entry;
};

/// Sorts entries that agree in their first `depth` bytes, eight bytes at a time. Keys have long
/// stretches in common, which a plain comparison would walk through again and again.
void SortFrom(std::span<Item> items, size_t depth, size_t entry_size) {
    if (items.size() < 2 || depth >= entry_size)
        return;
    for (Item& item : items) {
        char bytes[sizeof item.digit] = {};
        std::memcpy(bytes, item.entry + depth, std::min(sizeof bytes, entry_size - depth));
        item.digit = qFromBigEndian<quint64>(bytes);
    }
    // Stable, so that entries with equal keys need no second sort to be in record order.
    if (!std::ranges::is_sorted(items, {}, &Item::digit))
        std::ranges::stable_sort(items, {}, &Item::digit);
    for (auto run = items.begin(); run != items.end();) {
        const auto end =
            std::find_if(run, items.end(), [&](const Item& item) { return item.digit != run->digit; });
        SortFrom({run, end}, depth + sizeof(Item::digit), entry_size);
        run = end;
    }
}

std::string Sorted(std::string entries, size_t entry_size) {
    std::vector<Item> items;
    items.reserve(entries.size() / entry_size);
    for (size_t at = 0; at < entries.size(); at += entry_size)
        items.push_back({0, &entries[at]});
    SortFrom(items, 0, entry_size);
    if (std::ranges::is_sorted(items, {}, &Item::entry))
        return entries;
    std::string sorted;
    sorted.reserve(entries.size());
    for (const Item& item : items)
        sorted.append(item.entry, entry_size);
    return sorted;
}

/// Writes one level of the tree on consecutive pages, and gives the level above it.
Result<Node> WriteLevel(CdxPages& pages, const Node& level) {
    Node above{.format = level.format, .isLeaf = false};
    std::string bytes;
    Page page = pages.Used().end;
    for (int first = 0; first < level.Count(); page += kPageSize) {
        Node node = level.Slice(first, level.Fitting(first));
        node.left = first == 0 ? kNoPage : page - kPageSize;
        first += node.Count();
        node.right = first == level.Count() ? kNoPage : page + kPageSize;
        node.EncodeTo(bytes);
        above.Insert(above.Count(), node.Last(), page);
        if (bytes.size() >= kWriteSize || node.right == kNoPage) {
            VU_TRY(pages.Append(bytes));
            bytes.clear();
        }
    }
    return above;
}

} // namespace

Result<Page> BuildTree(CdxPages& pages, const KeyFormat& format, std::string entries) {
    Node level{.format = format, .entries = Sorted(std::move(entries), format.EntrySize())};
    while (level.Fitting(0) < level.Count()) {
        auto above = WriteLevel(pages, level);
        VU_TRY(above);
        level = std::move(*above);
    }
    level.isRoot = true;
    std::string bytes;
    level.EncodeTo(bytes);
    const Page root = pages.Used().end;
    VU_TRY(pages.Append(bytes));
    return root;
}

} // namespace table
