#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace gui {

/// A drawing in SVG, read only when it is painted.
struct Artwork {
    /// A resource (":/art/coin.svg"), a file of the installed icon theme ("status/64/dialog-error"),
    /// or one of the theme's line drawings ("edit-find"), which come in the size that suits.
    QString source;
    /// Takes the place of the ink #232629, in which the theme draws its lines.
    QColor tint;

    /// In the middle of a clear picture, in its own proportions. Null when the file is missing.
    QPixmap Render(QSize size) const;
    /// Renders each size that is asked of it, and always greyed if so wished.
    QIcon Icon(bool greyed = false) const;
};

/// Pale and without colour.
QPixmap Greyed(const QPixmap& picture);

} // namespace gui
