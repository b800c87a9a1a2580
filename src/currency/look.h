#pragma once

#include "platform/gui/grid_column.h"
#include "ui/framework/control.h"

class BBrowser;
class Window;

// The look of the counter, which the windows that open over it share.

inline constexpr QColor kNavy(0, 0, 64);
inline constexpr QColor kGold(255, 215, 64);
inline constexpr QColor kGoFace(128, 255, 128);
inline constexpr QColor kSaveFace(255, 255, 128);
inline constexpr QColor kStopFace(255, 128, 128);

inline constexpr gui::Look kTitleLook{gui::Bold("Tahoma", 12), QColorConstants::White, kNavy,
                                      Qt::AlignCenter};
inline constexpr gui::Look kLabelLook{gui::Bold("Tahoma", 10), {}, {}, Qt::AlignRight | Qt::AlignVCenter};
inline constexpr gui::Look kHintLook{{"Tahoma", 9}, QColor(70, 70, 90), {}, Qt::AlignLeft | Qt::AlignVCenter};
inline constexpr gui::Look kEntryLook{{"Tahoma", 12}};

constexpr gui::Look ButtonLook(QColor face) {
    return {gui::Bold("Tahoma", 10), {}, face};
}

/// What a page or window says where another computer's latch kept what it shows out, and the user would not
/// wait: never shown as nothing there.
inline const Bilingual kNotRead("tidak terbaca, komputer lain sedang menulis",
                                "not read, another computer is writing");

/// Adds a grid with the rows and captions of these windows.
BBrowser& AddGrid(Window& window, const QString& name, gui::Place place, int font_points = 12);
/// A column that is only read: the current cell passes over it.
gui::DataColumn FixedColumn(const QString& field, const Bilingual& caption, int width);
gui::DataColumn NumberColumn(const QString& field, const Bilingual& caption, int width,
                             const QString& picture);
/// Adds the button that closes the window.
void AddCloseButton(Window& window, gui::Place place);

/// The transaction date and others like it, as titles show them: "FRIDAY, 15 MARCH 2024".
QString DateTitle(Date date);
