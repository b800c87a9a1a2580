#pragma once

#include <QFont>
#include <QHash>
#include <QRect>
#include <span>

#include "platform/report/content.h"

namespace report {

/// A row of characters that fits its box.
struct Text {
    QRect box;
    QString text;
    Qt::Alignment alignment;
    int fontHeight; ///< in twips
    bool bold;
};

/// One row of a line, which no page break can divide. Positions are from its top left corner.
struct Strip {
    int height = 0;
    std::vector<Text> texts;
    std::vector<int> rules; ///< how far down each lies
    bool keepWithNext = true, startsPage = false;
    QString group;
};

/// The family, or where it is missing the face most like it. One pixel of it is one twip. It is unhinted, so
/// it measures the same on every device and at every zoom.
QFont FontOf(const QString& family, int height, bool bold);

/// Fits lines into a width. Nothing is ever cut: a text wraps, and what must not wrap is set smaller.
class Typesetter {
public:
    Typesetter(const PageSetup& page, int width) : page_(page), width_(width) {}

    std::vector<Strip> Set(std::span<const FilledLine> lines);

private:
    void SetLine(const FilledLine& line, std::vector<Strip>& out);
    QStringList Wrap(const QString& text, double ems, bool bold);
    /// Widths are in ems: multiples of the font's height.
    double Width(QStringView text, bool bold);
    double Width(QChar character, bool bold);

    const PageSetup& page_;
    int width_;
    QHash<QChar, double> widths_[2]; ///< regular and bold
};

} // namespace report
