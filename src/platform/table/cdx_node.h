#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QtGlobal>

namespace table {

/// A page of an index file, named by its offset.
using Page = quint32;
constexpr int kPageSize = 512;
constexpr Page kNoPage = 0xFFFFFFFF;

/// The shape of one tag's entries. An entry is a key followed by a record number, written so that
/// comparing the bytes of two entries gives their order in the file.
///
/// A descending tag is stored ascending and walked backwards. Its record numbers are complemented, so
/// that the walk still meets equal keys in record order.
struct KeyFormat {
    static constexpr int kMaxLength = 240;
    static constexpr int kRecordSize = 4;

    int length = 0;
    char padding = ' '; ///< what leaves drop from the end of a key
    bool descending = false;

    int EntrySize() const { return length + kRecordSize; }
    quint32 RecordOf(std::string_view entry) const;
    void SetRecord(char* entry, quint32 record) const;

    bool operator==(const KeyFormat&) const = default;
};

/// A node of a tag's tree. An inner node holds the last entry under each of its children.
/// In memory a node may be of any size.
struct Node {
    KeyFormat format;
    bool isLeaf = true;
    bool isRoot = false;
    Page left = kNoPage, right = kNoPage;
    std::string entries = {};
    std::vector<Page> children = {};

    int Count() const { return static_cast<int>(entries.size() / format.EntrySize()); }
    std::string_view At(int index) const {
        const size_t size = format.EntrySize();
        return {entries.data() + index * size, size};
    }
    std::string_view Last() const { return At(Count() - 1); }
    /// The count of entries that are less than `entry`.
    int LowerBound(std::string_view entry) const;

    /// `child` counts only in an inner node.
    void Insert(int index, std::string_view entry, Page child = kNoPage);
    void Erase(int index);
    /// Some of the entries, as a node without neighbours.
    Node Slice(int first, int count) const;

    /// How many entries, from `first` on, one page can hold.
    int Fitting(int first) const;
    /// Appends the node's page. All its entries must fit.
    void EncodeTo(std::string& pages) const;
    /// Nothing when the page is not a node with its entries in order.
    static std::optional<Node> Decode(std::string_view page, const KeyFormat& format);
};

} // namespace table
