#pragma once

#include "platform/runtime/result.h"

namespace table {

/// Whether the failure is a damaged index file: trying again cannot mend that, and deleting it loses nothing.
inline bool IsIndexDamage(const Failure& failure) {
    return failure.kind == Failure::Damaged && failure.path.endsWith(u".CDX", Qt::CaseInsensitive);
}

} // namespace table
