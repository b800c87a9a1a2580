#pragma once

#include "platform/table/cdx_pages.h"

namespace table {

/// Toward greater entries, or toward lesser ones.
enum class Direction { Up = 1, Down = -1 };

/// An entry of a leaf, or none.
struct Place {
    NodePtr leaf;
    int index = 0;

    explicit operator bool() const { return leaf != nullptr; }
    std::string_view Entry() const { return leaf->At(index); }
};

/// The B-tree of one tag. Its root stays on its page. A node is split when it overflows and removed
/// when it is empty. A walk meets strictly ordered entries or fails, so it ends in a damaged file too.
class CdxTree {
public:
    CdxTree(CdxPages& pages, Page root, KeyFormat format) : pages_(pages), root_(root), format_(format) {}

    /// The nearest entry beyond `bound`, which itself need not be in the tree.
    Result<Place> Find(std::string_view bound, Direction direction);
    /// Moves to the neighbouring entry. The tree must not have changed since the place was found.
    Status Advance(Place& place, Direction direction);
    /// The count of all entries beyond `bound`.
    Result<int> CountBeyond(std::string_view bound, Direction direction);

    Status Insert(std::string_view entry);
    Status Remove(std::string_view entry);

    Failure Damage(const QString& reason) const { return pages_.Damage(reason); }

private:
    struct Step {
        Page page;
        NodePtr node;
        int index; ///< of the child taken; in the leaf, where the entry is or belongs
    };
    using Path = std::vector<Step>;

    Result<Path> Descend(std::string_view entry);
    Result<Place> Cross(const Node& leaf, std::string_view bound, Direction direction);
    Status Replace(const Path& path, Node leaf);
    Status SaveRoot(Node root, int changed);
    Result<Node> SavePieces(Page page, const Node& node, int changed);
    Status Drop(Page page, const Node& node);
    Status Link(Page page, Page Node::*side, Page neighbour);

    CdxPages& pages_;
    Page root_;
    KeyFormat format_;
};

} // namespace table
