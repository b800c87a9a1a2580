#pragma once

#include "platform/table/cdx_pages.h"
#include "platform/table/tag_keys.h"

namespace table {

/// The tags of an index file, stored as a directory page followed by one header for each, in the order
/// of their creation. Only the roots are ever changed in place, so no crash can lose a definition.
struct Catalogue {
    Page directory = 0;
    std::vector<TagKeys> tags;
    std::vector<Page> headers, roots; ///< one for each tag

    static Result<Catalogue> Read(const sys::File& file, Page directory, const RecordLayout& layout);

    /// Adds the tag, or puts it in the place of the one of its name. Gives its index.
    /// Invalid when the file cannot hold it.
    Result<int> Define(const TagKeys& tag);
    Page Size() const { return kPageSize + tags.size() * CdxPages::kHeaderSize; }
    /// The bytes to write at `page`, which the catalogue takes as its place from now on.
    std::string EncodeAt(Page page);
    /// The header that begins a file whose directory is at `directory`.
    static std::string FileHeader(Page directory);
};

} // namespace table
