#include "platform/table/cdx_node.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>

namespace table {
namespace {

// The page layouts; see docs/file-formats.md.
constexpr int kRootFlag = 1, kLeafFlag = 2;
constexpr int kCountAt = 2, kLeftAt = 4, kRightAt = 8, kInnerEntriesAt = 12;
constexpr int kFreeSpaceAt = 12, kRecordMaskAt = 14, kSharedMaskAt = 18, kTrailingMaskAt = 19;
constexpr int kRecordBitsAt = 20, kSharedBitsAt = 21, kTrailingBitsAt = 22, kSlotSizeAt = 23, kSlotsAt = 24;

constexpr quint64 Mask(int bits) {
    return (quint64{1} << bits) - 1;
}

/// A leaf has one slot for each key, with three numbers packed into it: the record, the count of bytes
/// shared with the key before, and the count of padding bytes at the end.
struct SlotFormat {
    int size, recordBits, sharedBits, trailingBits;

    static SlotFormat For(const KeyFormat& format, quint32 highestRecord) {
        const int count_bits = std::bit_width(static_cast<unsigned>(format.length));
        const int size = std::max<int>(3, (std::bit_width(highestRecord) + 2 * count_bits + 7) / 8);
        return {size, std::min(32, size * 8 - 2 * count_bits), count_bits, count_bits};
    }

    bool IsValid() const {
        return size >= 1 && size <= 8 && recordBits <= 32 && sharedBits <= 8 && trailingBits <= 8 &&
               recordBits + sharedBits + trailingBits <= size * 8;
    }
};

/// Tells of one key after the other which of its bytes a leaf has to store.
class Compressor {
public:
    explicit Compressor(const KeyFormat& format) : format_(format) {}

    void Next(std::string_view entry) {
        size_t end = format_.length;
        while (end > 0 && entry[end - 1] == format_.padding)
            --end;
        const std::string_view key = entry.substr(0, end);
        shared_ = std::ranges::mismatch(key, key_).in1 - key.begin();
        key_ = key;
    }

    quint64 Shared() const { return shared_; }
    quint64 Trailing() const { return format_.length - key_.size(); }
    std::string_view Stored() const { return key_.substr(shared_); }

private:
    KeyFormat format_;
    std::string_view key_;
    size_t shared_ = 0;
};

int InnerEntrySize(const KeyFormat& format) {
    return format.EntrySize() + sizeof(Page);
}

int InnerCapacity(const KeyFormat& format) {
    return (kPageSize - kInnerEntriesAt) / InnerEntrySize(format);
}

void EncodeInner(const Node& node, char* page) {
    char* at = page + kInnerEntriesAt;
    for (int i = 0; i < node.Count(); ++i, at += InnerEntrySize(node.format)) {
        node.At(i).copy(at, node.format.length);
        qToBigEndian<quint32>(node.format.RecordOf(node.At(i)), at + node.format.length);
        qToBigEndian<Page>(node.children[i], at + node.format.EntrySize());
    }
}

void EncodeLeaf(const Node& node, char* page) {
    const int count = node.Count();
    quint32 highest = 0;
    for (int i = 0; i < count; ++i)
        highest = std::max(highest, node.format.RecordOf(node.At(i)));
    const auto slot = SlotFormat::For(node.format, highest);

    char* slot_at = page + kSlotsAt;
    char* key_at = page + kPageSize;
    Compressor key(node.format);
    for (int i = 0; i < count; ++i, slot_at += slot.size) {
        key.Next(node.At(i));
        const quint64 counts = key.Trailing() << slot.sharedBits | key.Shared();
        const quint64 packed = qToLittleEndian(counts << slot.recordBits | node.format.RecordOf(node.At(i)));
        std::memcpy(slot_at, &packed, slot.size);
        key_at -= key.Stored().size();
        std::ranges::copy(key.Stored(), key_at);
    }
    qToLittleEndian<quint16>(key_at - slot_at, page + kFreeSpaceAt);
    qToLittleEndian<quint32>(Mask(slot.recordBits), page + kRecordMaskAt);
    page[kSharedMaskAt] = static_cast<char>(Mask(slot.sharedBits));
    page[kTrailingMaskAt] = static_cast<char>(Mask(slot.trailingBits));
    page[kRecordBitsAt] = static_cast<char>(slot.recordBits);
    page[kSharedBitsAt] = static_cast<char>(slot.sharedBits);
    page[kTrailingBitsAt] = static_cast<char>(slot.trailingBits);
    page[kSlotSizeAt] = static_cast<char>(slot.size);
}

bool DecodeInner(const char* page, int count, Node& node) {
    const KeyFormat& format = node.format;
    if (count == 0 || count > InnerCapacity(format))
        return false;
    node.entries.resize(count * format.EntrySize());
    const char* at = page + kInnerEntriesAt;
    for (int i = 0; i < count; ++i, at += InnerEntrySize(format)) {
        char* const entry = &node.entries[i * format.EntrySize()];
        std::memcpy(entry, at, format.length);
        format.SetRecord(entry, qFromBigEndian<quint32>(at + format.length));
        node.children.push_back(qFromBigEndian<Page>(at + format.EntrySize()));
    }
    return true;
}

bool DecodeLeaf(const char* page, int count, Node& node) {
    const KeyFormat& format = node.format;
    const auto byte = [page](int at) { return static_cast<quint8>(page[at]); };
    const SlotFormat slot{byte(kSlotSizeAt), byte(kRecordBitsAt), byte(kSharedBitsAt), byte(kTrailingBitsAt)};
    const int slots_end = kSlotsAt + count * slot.size;
    if (!slot.IsValid() || slots_end > kPageSize)
        return false;

    node.entries.assign(count * format.EntrySize(), format.padding);
    int key_at = kPageSize;
    for (int i = 0; i < count; ++i) {
        quint64 packed = 0;
        std::memcpy(&packed, page + kSlotsAt + i * slot.size, slot.size);
        packed = qFromLittleEndian(packed);
        const int shared = packed >> slot.recordBits & Mask(slot.sharedBits);
        const int trailing = packed >> (slot.recordBits + slot.sharedBits) & Mask(slot.trailingBits);
        const int stored = format.length - shared - trailing;
        key_at -= stored;
        if (stored < 0 || key_at < slots_end || (i == 0 && shared > 0))
            return false;
        char* const entry = &node.entries[i * format.EntrySize()];
        if (shared > 0)
            std::memcpy(entry, entry - format.EntrySize(), shared);
        std::memcpy(entry + shared, page + key_at, stored);
        format.SetRecord(entry, packed & Mask(slot.recordBits));
    }
    return true;
}

} // namespace

quint32 KeyFormat::RecordOf(std::string_view entry) const {
    const auto stored = qFromBigEndian<quint32>(entry.data() + length);
    return descending ? ~stored : stored;
}

void KeyFormat::SetRecord(char* entry, quint32 record) const {
    qToBigEndian<quint32>(descending ? ~record : record, entry + length);
}

int Node::LowerBound(std::string_view entry) const {
    int low = 0;
    for (int high = Count(); low < high;) {
        const int middle = (low + high) / 2;
        if (At(middle) < entry)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void Node::Insert(int index, std::string_view entry, Page child) {
    entries.insert(index * entry.size(), entry);
    if (!isLeaf)
        children.insert(children.begin() + index, child);
}

void Node::Erase(int index) {
    entries.erase(index * format.EntrySize(), format.EntrySize());
    if (!isLeaf)
        children.erase(children.begin() + index);
}

Node Node::Slice(int first, int count) const {
    const size_t size = format.EntrySize();
    Node slice{.format = format, .isLeaf = isLeaf, .entries = entries.substr(first * size, count * size)};
    if (!isLeaf)
        slice.children.assign(children.begin() + first, children.begin() + first + count);
    return slice;
}

int Node::Fitting(int first) const {
    const int available = Count() - first;
    if (!isLeaf)
        return std::min(available, InnerCapacity(format));
    Compressor key(format);
    quint32 highest = 0;
    size_t key_bytes = 0;
    for (int count = 0; count < available; ++count) {
        const std::string_view entry = At(first + count);
        key.Next(entry);
        key_bytes += key.Stored().size();
        highest = std::max(highest, format.RecordOf(entry));
        if (kSlotsAt + (count + 1) * SlotFormat::For(format, highest).size + key_bytes > kPageSize)
            return count;
    }
    return available;
}

void Node::EncodeTo(std::string& pages) const {
    pages.append(kPageSize, '\0');
    char* const page = &pages[pages.size() - kPageSize];
    qToLittleEndian<quint16>((isRoot ? kRootFlag : 0) | (isLeaf ? kLeafFlag : 0), page);
    qToLittleEndian<quint16>(Count(), page + kCountAt);
    qToLittleEndian<Page>(left, page + kLeftAt);
    qToLittleEndian<Page>(right, page + kRightAt);
    (isLeaf ? EncodeLeaf : EncodeInner)(*this, page);
}

std::optional<Node> Node::Decode(std::string_view page, const KeyFormat& format) {
    const int flags = qFromLittleEndian<quint16>(page.data());
    const int count = qFromLittleEndian<quint16>(&page[kCountAt]);
    Node node{.format = format,
              .isLeaf = (flags & kLeafFlag) != 0,
              .isRoot = (flags & kRootFlag) != 0,
              .left = qFromLittleEndian<Page>(&page[kLeftAt]),
              .right = qFromLittleEndian<Page>(&page[kRightAt])};
    if (flags > (kRootFlag | kLeafFlag) || (count == 0 && !node.isRoot))
        return {};
    if (!(node.isLeaf ? DecodeLeaf : DecodeInner)(page.data(), count, node))
        return {};
    for (int i = 1; i < count; ++i) {
        if (node.At(i - 1) >= node.At(i))
            return {};
    }
    return node;
}

} // namespace table
