#pragma once

#include <QStringList>
#include <iterator>
#include <optional>
#include <vector>

#include "foundation/error_handler.h"

// For std::vector and QList alike. Positions count from 1.

/// A position that the array does not have is a SystemError.
template <class Array>
void ADelete(Array& array, int position) {
    if (position < 1 || position > std::ssize(array))
        SystemError(QString("ADelete: Bound Error, trying to delete exceed element of ARRAY (Element: %1)")
                        .arg(position));
    array.erase(array.begin() + (position - 1));
}

/// Position 0, like any other that the array does not have, appends.
template <class Array>
void AInsert(Array& array, int position, typename Array::value_type value) {
    const bool append = position < 1 || position > std::ssize(array);
    array.insert(append ? array.end() : array.begin() + (position - 1), std::move(value));
}

/// AInsert for each of the values, which keep their order.
template <class Array>
void AInsertSpread(Array& array, int position, Array values) {
    for (auto& value : values)
        AInsert(array, position < 1 ? 0 : position++, std::move(value));
}

template <class Array>
Array AAssignIfNull(std::optional<Array> array) {
    return std::move(array).value_or(Array());
}

/// Appends one column of the listing (see DirEntry::At) of each ordinary, visible file that matches the mask.
std::vector<Value>& AddDirectory(std::vector<Value>& list, const QString& mask, int column);
/// Appends their names.
QStringList& AddDirectory(QStringList& names, const QString& mask);
