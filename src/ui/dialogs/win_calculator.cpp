#include "ui/dialogs/win_calculator.h"

#include <QKeyEvent>

#include "ui/controls/entry_rules/keys.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/push_button.h"
#include "ui/controls/single_line_edit.h"

namespace {

constexpr QStringView kOperators = u"+-*/=";
constexpr int kSunken = QFrame::Panel | QFrame::Sunken;
constexpr gui::Font kBold = gui::Bold("MS Sans Serif", 8);
constexpr gui::Font kItalic{"Times New Roman", 8, false, true};

struct Button {
    const char *name, *caption;
    gui::Place place;
    gui::Font font = {};
};

constexpr Button kButtons[] = {
    {"KeyBackspace", "Backspace", {5, 24, 77, 17}, kItalic},
    {"KeyCE", "CE", {85, 24, 24, 17}, kItalic},
    {"KeyC", "C", {112, 24, 24, 17}, kItalic},
    {"Key0", "0", {5, 103, 51, 17}},
    {"Key1", "1", {5, 83, 24, 17}},
    {"Key2", "2", {32, 83, 24, 17}},
    {"Key3", "3", {58, 83, 24, 17}},
    {"Key4", "4", {5, 64, 24, 17}},
    {"Key5", "5", {32, 64, 24, 17}},
    {"Key6", "6", {58, 64, 24, 17}},
    {"Key7", "7", {5, 44, 24, 17}},
    {"Key8", "8", {32, 44, 24, 17}},
    {"Key9", "9", {58, 44, 24, 17}},
    {"KeyDot", ".", {58, 103, 24, 17}},
    {"KeyPlus", "+", {85, 103, 24, 17}},
    {"KeyMinus", "-", {85, 83, 24, 17}},
    {"KeyTimes", "*", {85, 64, 24, 17}},
    {"KeyDivide", "/", {85, 44, 24, 17}},
    {"KeyEqual", "=", {112, 83, 24, 37}},
    {"KeySendToSLE", "Ins", {112, 44, 24, 37}, kItalic},
};

/// The caption of the button that the key stands for; empty for none.
QString ButtonOf(const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Backspace: return "Backspace";
        case Qt::Key_Insert: return "Ins";
        case Qt::Key_Return:
        case Qt::Key_Enter: return "=";
        case Qt::Key_Delete: return "CE";
        case Qt::Key_Home:
        case Qt::Key_End: return "C";
        default: break;
    }
    const QChar typed = NumberCharacter(key);
    return QStringView(u"0123456789.").contains(typed) || kOperators.contains(typed) ? typed : QString();
}

} // namespace

WinCalculator::WinCalculator(QWidget* owner, SingleLineEdit* target)
    : DialogWindow(owner, {"WinCalculator", 140, 178, "Calculator"}),
      oDCCalculator(AddWith<FixedText>(
          {"Calculator", {5, 2, 131, 20}, {}, {kBold, {}, Qt::white, Qt::AlignRight}}, kSunken)),
      oDCHistory(AddWith<FixedText>(
          {"History", {5, 123, 131, 54}, {}, {kBold, {}, Qt::white, Qt::AlignLeft | Qt::AlignTop}}, kSunken)),
      target_(target) {
    for (const Button& button : kButtons) {
        Add<PushButton>({button.name, button.place, button.caption, {button.font}},
                        [this, &button] { Press(button.caption); });
    }
    Press("C");
}

bool WinCalculator::CheckKeyEvent(const QKeyEvent& key) {
    const QString caption = ButtonOf(key);
    if (caption.isEmpty()) {
        return DialogWindow::CheckKeyEvent(key);
    }
    Press(caption);
    return true; // or Enter would also press the button that has the focus
}

void WinCalculator::Press(const QString& caption) {
    if (caption == "Ins") {
        KeySendToSLE();
    } else if (kOperators.contains(caption)) {
        calculator_.Calculate(caption[0]);
    } else {
        calculator_.KeyType(caption == "Backspace" ? "BS" : caption);
    }
    oDCCalculator.Caption(calculator_.Display());
    oDCHistory.Caption(calculator_.History());
}

void WinCalculator::KeySendToSLE() {
    if (target_) {
        target_->Value(calculator_.Result());
    }
    EndDialog(1);
}

void InstallCalculator() {
    FieldWindows::showCalculator = [](QWidget* owner, SingleLineEdit& target) {
        WinCalculator(owner, &target).Show();
    };
}
