#include "platform/gui/key_state.h"

#include <QWidget>

namespace {

/// Notes what is down at the moment it gets a key.
struct KeyObserver : QWidget {
    void keyPressEvent(QKeyEvent*) override {
        down.clear();
        for (const auto& [is_down, name] : {std::pair{IsKeyControlPress(), "ctrl "},
                                            {IsShiftControlPress(), "shift "},
                                            {IsAltControlPress(), "alt "},
                                            {IsKeyPurePress(), "pure "},
                                            {IsKeyBackspacePress(), "backspace "},
                                            {IsKeyDeletePress(), "delete "}}) {
            if (is_down)
                down += name;
        }
    }

    std::string down;
};

TEST(KeyState, IsThatOfTheEventBeingHandled) {
    const std::tuple<Qt::Key, Qt::KeyboardModifier, const char*> cases[] = {
        {Qt::Key_V, Qt::ControlModifier, "ctrl "},
        {Qt::Key_Delete, Qt::ShiftModifier, "shift delete "},
        {Qt::Key_Backspace, Qt::NoModifier, "pure backspace "},
        {Qt::Key_V, Qt::AltModifier, "alt pure "},
    };
    KeyObserver observer;
    for (const auto& [key, modifier, down] : cases) {
        QTest::keyClick(&observer, key, modifier);
        EXPECT_EQ(observer.down, down);
    }
}

} // namespace
