#pragma once

#include <QFont>

namespace gui {

/// A font by its customary name. It converts to the nearest installed one, and can be a constant.
struct Font {
    const char* family = nullptr; ///< null in a Look: the form's own font
    int points = 8;
    bool bold = false;
    bool italic = false;

    operator QFont() const;
};

constexpr Font Bold(const char* family, int points) {
    return {family, points, true};
}

inline constexpr Font kFormFont{"MS Shell Dlg", 8};

/// The family itself where it is installed, otherwise the one that is most like it.
QFont NearestFont(const QString& family, int points, bool bold = false, bool italic = false);

/// The faces of about the same width to try where the family is missing, nearest first. Left to itself
/// the system picks a much wider face.
QStringList StandIns(const QString& family);

/// Gives the application the nearest installed font where the system names one that is missing, as Wine
/// does; Linux chooses its own.
void UseInstalledDefaultFont();

/// `flags` are Qt's text flags, such as Qt::TextWordWrap.
bool TextFits(const QFont& font, const QString& text, QSize room, int flags = 0);
/// The font, made as much smaller as the text needs but never illegible.
QFont FitFont(QFont font, const QString& text, QSize room, int flags = 0);

} // namespace gui
