#include "platform/gui/font.h"

#include <QFontMetrics>

namespace gui {
namespace {

constexpr qreal kSmallestPoints = 6;
/// The blank above and below the letters, which a tight control may lose.
constexpr int kSpareHeight = 2;

} // namespace

Font::operator QFont() const {
    return NearestFont(family ? family : kFormFont.family, points, bold, italic);
}

QFont NearestFont(const QString& family, int points, bool bold, bool italic) {
    return QFont(QStringList{family} + StandIns(family), points, bold ? QFont::Bold : QFont::Normal, italic);
}

bool TextFits(const QFont& font, const QString& text, QSize room, int flags) {
    const QSize needed = QFontMetrics(font).boundingRect(QRect({}, room), flags, text).size();
    return text.isEmpty() ||
           (needed.width() <= room.width() && needed.height() <= room.height() + kSpareHeight);
}

QFont FitFont(QFont font, const QString& text, QSize room, int flags) {
    constexpr qreal kStep = 0.5;
    while (font.pointSizeF() > kSmallestPoints && !TextFits(font, text, room, flags)) {
        font.setPointSizeF(font.pointSizeF() - kStep);
    }
    return font;
}

} // namespace gui
