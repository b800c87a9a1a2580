#pragma once

#include <QColor>
#include <QImage>

namespace gui {

/// The colour in which the icon theme draws its lines, and the one a tint takes the place of.
inline constexpr char kInk[] = "#232629";

/// The line drawing `name` names, a resource (":/art/coin.svg") or a picture of the icon theme
/// ("actions/22/edit-find"), as large as fits `extent` in its own proportions, its ink replaced by `tint`
/// when that is valid. Null when there is no such picture.
QImage DrawVector(const QString& name, const QColor& tint, QSize extent);

} // namespace gui
