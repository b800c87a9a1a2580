#pragma once

#include <vector>

#include "platform/runtime/value.h"

/// The user sees the text; the window works with the value.
struct ListItem {
    QString text;
    Value value;

    friend bool operator==(const ListItem&, const ListItem&) = default;
};

using ListItems = std::vector<ListItem>;

inline constexpr char kNoneText[] = "---";

/// From any list of {text, value} pairs, such as List_MaUang's.
template <class Pairs>
ListItems ItemsOf(const Pairs& pairs) {
    ListItems items;
    for (const auto& [text, value] : pairs) {
        items.push_back({text, value});
    }
    return items;
}
