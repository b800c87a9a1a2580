#include "platform/table/cdx_tree.h"

#include <algorithm>

namespace table {
namespace {

/// Far more than any tree reaches; a deeper path is a loop.
constexpr size_t kMaxDepth = 256;

/// How many entries stay on the page of a node that has changed at `changed`.
int FirstPieceSize(const Node& node, int changed) {
    const int count = node.Count(), fitting = node.Fitting(0);
    // Keys mostly arrive in order, and then nothing more will come to the page left behind.
    const bool grows_at_end = node.right == kNoPage && changed >= count - 2;
    if (fitting == count || grows_at_end)
        return fitting;
    return std::min(fitting, changed < count / 2 ? count / 2 : (count + 1) / 2);
}

} // namespace

Result<CdxTree::Path> CdxTree::Descend(std::string_view entry) {
    Path path;
    path.reserve(8);
    for (Page page = root_; path.size() < kMaxDepth;) {
        const auto loaded = pages_.Load(page, format_);
        VU_TRY(loaded);
        const Node& node = **loaded;
        if (node.isRoot != path.empty())
            break;
        const int index = std::min(node.LowerBound(entry), node.Count() - (node.isLeaf ? 0 : 1));
        path.push_back({page, *loaded, index});
        if (node.isLeaf)
            return path;
        page = node.children[index];
    }
    return pages_.Damage("its nodes do not form a tree");
}

Result<Place> CdxTree::Cross(const Node& leaf, std::string_view bound, Direction direction) {
    const bool up = direction == Direction::Up;
    const Page page = up ? leaf.right : leaf.left;
    if (page == kNoPage)
        return Place();
    const auto next = pages_.Load(page, format_);
    VU_TRY(next);
    const Place place{*next, up ? 0 : (*next)->Count() - 1};
    if (!place.leaf->isLeaf || place.leaf->isRoot || (up ? place.Entry() <= bound : place.Entry() >= bound))
        return pages_.Damage("its leaves are out of order");
    return place;
}

Result<Place> CdxTree::Find(std::string_view bound, Direction direction) {
    const auto path = Descend(bound);
    VU_TRY(path);
    Place place{path->back().node, path->back().index};
    const int count = place.leaf->Count();
    if (direction == Direction::Down || (place.index < count && place.Entry() == bound))
        place.index += static_cast<int>(direction);
    if (place.index >= 0 && place.index < count)
        return place;
    return Cross(*place.leaf, bound, direction);
}

Status CdxTree::Advance(Place& place, Direction direction) {
    const int index = place.index + static_cast<int>(direction);
    if (index >= 0 && index < place.leaf->Count()) {
        place.index = index;
        return {};
    }
    auto next = Cross(*place.leaf, place.Entry(), direction);
    VU_TRY(next);
    place = std::move(*next);
    return {};
}

Result<int> CdxTree::CountBeyond(std::string_view bound, Direction direction) {
    auto place = Find(bound, direction);
    VU_TRY(place);
    int count = 0;
    while (*place) {
        const int edge = direction == Direction::Up ? place->leaf->Count() - 1 : 0;
        count += std::abs(edge - place->index) + 1;
        place->index = edge;
        VU_TRY(Advance(*place, direction));
    }
    return count;
}

Status CdxTree::Insert(std::string_view entry) {
    const auto path = Descend(entry);
    VU_TRY(path);
    Node leaf = *path->back().node;
    const int index = path->back().index;
    if (index < leaf.Count() && leaf.At(index) == entry)
        return pages_.Damage("it has a key that its table has not");
    leaf.Insert(index, entry);
    return Replace(*path, std::move(leaf));
}

Status CdxTree::Remove(std::string_view entry) {
    const auto path = Descend(entry);
    VU_TRY(path);
    Node leaf = *path->back().node;
    const int index = path->back().index;
    if (index == leaf.Count() || leaf.At(index) != entry)
        return pages_.Damage("it lacks a key that its table has");
    leaf.Erase(index);
    return Replace(*path, std::move(leaf));
}

/// Saves the changed leaf, and above it every node that has to change with it.
Status CdxTree::Replace(const Path& path, Node leaf) {
    Node node = std::move(leaf);
    for (size_t level = path.size() - 1; level > 0; --level) {
        const Step &step = path[level], &above = path[level - 1];
        Node parent = *above.node;
        parent.Erase(above.index);
        if (node.Count() == 0) {
            VU_TRY(Drop(step.page, node));
        } else {
            const auto pieces = SavePieces(step.page, node, step.index);
            VU_TRY(pieces);
            if (pieces->entries == above.node->At(above.index))
                return {};
            for (int i = 0; i < pieces->Count(); ++i)
                parent.Insert(above.index + i, pieces->At(i), pieces->children[i]);
        }
        node = std::move(parent);
    }
    return SaveRoot(std::move(node), path.front().index);
}

Status CdxTree::SaveRoot(Node root, int changed) {
    while (root.Fitting(0) < root.Count()) {
        const auto page = pages_.Allocate();
        VU_TRY(page);
        auto above = SavePieces(*page, root, changed);
        VU_TRY(above);
        root = std::move(*above);
    }
    root.isRoot = true;
    root.isLeaf = root.children.empty();
    return pages_.Save(root_, std::move(root));
}

/// Saves a node on `page` and as many new pages as it needs. Gives the entries for its parent.
Result<Node> CdxTree::SavePieces(Page page, const Node& node, int changed) {
    Node parent{.format = format_, .isLeaf = false};
    Page left = node.left;
    for (int first = 0; first < node.Count();) {
        Node piece = node.Slice(first, first == 0 ? FirstPieceSize(node, changed) : node.Fitting(first));
        first += piece.Count();
        const auto right = first < node.Count() ? pages_.Allocate() : node.right;
        VU_TRY(right);
        piece.left = left;
        piece.right = *right;
        parent.Insert(parent.Count(), piece.Last(), page);
        VU_TRY(pages_.Save(page, std::move(piece)));
        left = std::exchange(page, *right);
    }
    if (parent.Count() > 1)
        VU_TRY(Link(node.right, &Node::left, left));
    return parent;
}

Status CdxTree::Drop(Page page, const Node& node) {
    VU_TRY(Link(node.left, &Node::right, node.right));
    VU_TRY(Link(node.right, &Node::left, node.left));
    return pages_.Release(page);
}

Status CdxTree::Link(Page page, Page Node::*side, Page neighbour) {
    if (page == kNoPage)
        return {};
    const auto loaded = pages_.Load(page, format_);
    VU_TRY(loaded);
    Node node = **loaded;
    if (node.Fitting(0) < node.Count())
        return pages_.Damage("a node is larger than its page");
    node.*side = neighbour;
    return pages_.Save(page, std::move(node));
}

} // namespace table
