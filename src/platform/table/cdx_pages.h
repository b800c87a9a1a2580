#pragma once

#include <unordered_map>

#include "platform/table/bytes.h"
#include "platform/table/cdx_node.h"

namespace table {

/// Nodes never change once they are shared, so whoever keeps one keeps what it saw.
using NodePtr = std::shared_ptr<const Node>;

/// The nodes of an index file: read when first needed and kept, written at once.
class CdxPages {
public:
    /// The size of the file's header, and of a tag's.
    static constexpr Page kHeaderSize = 2 * kPageSize;

    struct Space {
        Page end = kHeaderSize; ///< where the next new page goes
        Page firstFree = 0;     ///< heads the list of released pages; 0 for none
    };

    explicit CdxPages(sys::File& file) : file_(file) {}

    const Space& Used() const { return space_; }
    /// Forgets the nodes, because the file has changed.
    void Reset(Space space);
    /// How often it had to read the file.
    qint64 Misses() const { return misses_; }
    Failure Damage(const QString& reason) const { return Damaged(file_.Path(), reason); }

    Result<NodePtr> Load(Page page, const KeyFormat& format);
    Status Save(Page page, Node node);
    Result<Page> Allocate();
    Status Release(Page page);
    /// Writes whole pages at the end.
    Status Append(std::string_view pages);

private:
    Result<std::string_view> Read(Page page);
    Status Write(Page page, std::string_view bytes);
    Result<Page> Extend(size_t size);
    NodePtr Keep(Page page, Node node);

    sys::File& file_;
    Space space_;
    std::unordered_map<Page, NodePtr> nodes_;
    size_t kept_bytes_ = 0;
    std::string window_; ///< the pages last read, from window_first_ on
    Page window_first_ = 0;
    qint64 misses_ = 0;
};

} // namespace table
