#pragma once

#include <functional>

#include "platform/report/language.h"
#include "platform/report/layout.h"

namespace report {

/// Stand in a text for the numbers that only pagination knows. No table can hold these characters.
inline constexpr QChar kPageMark = u'\uE000';
inline constexpr QChar kPageCountMark = u'\uE001';

struct FilledCell {
    Value value; ///< for a workbook
    QString text;
    double width;
    Qt::Alignment alignment;
    bool wraps, bold;
};

struct FilledLine {
    std::vector<FilledCell> cells;
    LineStyle style;
    bool keepWithNext = false;
    QString group; ///< the key of the outermost group that begins with this line
};

/// What a report says, not yet fitted to any paper. It no longer depends on the tables.
struct Content {
    std::vector<FilledLine> pageHeader, body, pageFooter;
};

/// Opens the tables and compiles every formula, but reads no rows. A failure names the file and the line.
Status Verify(const Layout& layout);

/// Runs the layout, and closes its tables again. `tick` is called for every record read and every
/// band filled. Fails as Verify does.
Result<Content> Compose(
    const Layout& layout, Language language, const std::function<void()>& tick = [] {});

} // namespace report
