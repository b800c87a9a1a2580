#pragma once

#include "ui/framework/window.h"

/// A box in the middle of the screen, without the stored settings and system menu items of a DialogWindow.
class PlainDialog : public Window {
public:
    /// Returns with the box painted, unless its style makes it wait until it has closed.
    void Show() override;
    void EndDialog() { End(); }

protected:
    /// A wait box: its owner takes no input, and Show returns at once.
    static constexpr gui::FormStyle kWaiting = gui::kModal | gui::kNoWait;

    PlainDialog(QWidget* owner, const WindowSpec& spec, const QString& icon = "Icon_Windows");
};

/// Gives a whole window a background colour.
void FillWindow(QWidget& window, const QColor& color);
