#pragma once

#include "platform/table/cdx_pages.h"

namespace table {

/// Sorts the entries, writes their tree at the end of the file with every page full, and gives its root.
Result<Page> BuildTree(CdxPages& pages, const KeyFormat& format, std::string entries);

} // namespace table
