#pragma once

#include <gtest/gtest.h>

#include "tests/platform/runtime/support/printers.h"
#include "tests/platform/system/support/sandbox.h"
#include "tests/ui/framework/support/window_driver.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/user_look.h"
#include "ui/framework/dialog_window.h"

/// An empty window that notes what its controls tell it.
class WinChoices : public DialogWindow, public ComboBoxOwner {
public:
    WinChoices() : DialogWindow(nullptr, {"WinChoices", 200, 400}) {}

    /// Adds a control below the last one.
    template <class T, class... Arguments>
    T& Next(const QString& name, const Bilingual& caption = {}, Arguments... arguments) {
        const int height = std::derived_from<T, QFrame> ? 50 : 16;
        return AddWith<T>({name, {4, std::exchange(top_, top_ + height + 2), 120, height}, caption},
                          arguments...);
    }

    /// What has been noted since the last call.
    QStringList Heard() { return std::exchange(log, {}); }

    void Event_CheckBox(Control& box) override { log << "toggled " + box.Name(); }
    void Event_ComboBox(Control& combo) override { log << "combo " + combo.Value().ToText(); }
    void Event_ListBox(Control& list) override { log << "list " + list.Value().ToText(); }
    void CheckCBLostFocus(Control& combo) override { log << "left " + combo.Name(); }
    void ButtonsClick(const QString& button, const QString&) override { log << "click " + button; }
    void ListBoxMouseButtonDown(Control&, Qt::MouseButton button) override {
        log << (button == Qt::LeftButton ? "left button" : "right button");
    }

    QStringList log;

private:
    int top_ = 4;
};

/// Answers the font and colour dialogs; an answer that is not set cancels.
struct ScriptedLook : LookDialogs {
    std::optional<QFont> AskFont(QWidget*, const QFont&) override { return font; }
    std::optional<QColor> AskColor(QWidget*, const QColor& start) override {
        offered = start;
        return color;
    }

    std::optional<QFont> font;
    std::optional<QColor> color;
    QColor offered;
    Seam<LookDialogs> seam{*this};
};

struct ChoicesTest : testing::Test {
    Sandbox sandbox;
    WindowDriver driver;
    WinChoices window;
};
