#pragma once

#include <gtest/gtest.h>

#include "tests/platform/runtime/support/printers.h"
#include "tests/platform/system/support/fake_clock.h"
#include "tests/platform/system/support/sandbox.h"
#include "tests/ui/framework/support/window_driver.h"
#include "ui/controls/single_line_edit.h"
#include "ui/framework/dialog_window.h"

/// An open window on 15 March 2024 at 10:30, to which a test adds its fields.
class FieldTest : public testing::Test {
protected:
    static constexpr char kAmount[] = "99,999,999,999.99";

    FieldTest() { driver.Open(window); }

    template <class T = SingleLineEdit>
    T& Add(const QString& name = "Field") {
        return window.Add<T>({name, {4, 4 + 14 * rows_++, 120, 12}});
    }
    /// A field with the focus, as the user finds it on arrival.
    SingleLineEdit& Enter(const Value& value, const QString& picture = {}) {
        SingleLineEdit& field = Add();
        field.Picture(picture);
        field.Value(value);
        field.SetFocus();
        return field;
    }
    void Leave() { elsewhere.SetFocus(); }
    void Paste(const QString& text) {
        driver.User().clipboard = text;
        driver.Press(Qt::Key_V, Qt::ControlModifier);
    }

    /// As WindowDriver::Type, with "{Del}", "{PgDn}" and the like for the keys without a character.
    void Keys(const QString& keys) {
        static const QHash<QString, Qt::Key> kNamed{
            {"Del", Qt::Key_Delete},    {"Ins", Qt::Key_Insert}, {"Home", Qt::Key_Home},
            {"End", Qt::Key_End},       {"Left", Qt::Key_Left},  {"Right", Qt::Key_Right},
            {"F1", Qt::Key_F1},         {"F2", Qt::Key_F2},      {"PgUp", Qt::Key_PageUp},
            {"PgDn", Qt::Key_PageDown}, {"F4", Qt::Key_F4},      {"F12", Qt::Key_F12}};
        for (const QString& piece : keys.split(u'}')) {
            driver.Type(piece.section(u'{', 0, 0));
            if (piece.contains(u'{')) {
                driver.Press(kNamed.value(piece.section(u'{', 1)));
            }
        }
    }

    Sandbox sandbox;
    FakeClock clock;
    WindowDriver driver;
    DialogWindow window{nullptr, {"WinFields", 200, 200, "Fields"}};
    SingleLineEdit& elsewhere = window.Add<SingleLineEdit>({"Elsewhere", {130, 4, 60, 12}});

private:
    int rows_ = 0;
};
