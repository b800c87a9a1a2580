#pragma once

#include <QString>
#include <functional>
#include <ranges>

/// Without trailing (leading) blanks; other white space stays.
QString RTrim(QString text);
QString LTrim(QString text);
QString AllTrim(QString text);

/// Exactly `width` characters: filled on the right (left), or cut to the first `width`.
QString PadR(const QString& text, int width, QChar fill = u' ');
QString PadL(const QString& text, int width, QChar fill = u' ');

/// Upper case as index keys have it: a letter whose capital the tables cannot hold stays as it is,
/// so the length never changes.
QString Upper(QString text);

/// Where in `range` the item is whose name (`name_of` of it) is `name` ignoring case, or -1, among names
/// that are unique ignoring case. The name as spelled is looked for first: the program spells names as
/// they were made, and that comparison costs far less than one that ignores case, which matters where a
/// sale looks names up thousands of times.
template <std::ranges::random_access_range Range, class NameOf>
qsizetype FindName(const Range& range, QStringView name, NameOf name_of) {
    const qsizetype size = std::ranges::size(range);
    for (qsizetype i = 0; i < size; ++i) {
        if (name == std::invoke(name_of, range[i]))
            return i;
    }
    for (qsizetype i = 0; i < size; ++i) {
        const QString& candidate = std::invoke(name_of, range[i]);
        if (candidate.size() == name.size() && name.compare(candidate, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
