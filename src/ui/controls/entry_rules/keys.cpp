#include "ui/controls/entry_rules/keys.h"

#include <QKeyEvent>

#include "platform/runtime/picture.h"

bool CarriesText(const QKeyEvent& key) {
    return !key.text().isEmpty() && key.text()[0] >= u' ' && key.key() != Qt::Key_Delete;
}

QChar TypedCharacter(const QKeyEvent& key) {
    const QString text = key.text();
    const bool command = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    return command || text.isEmpty() || !text[0].isPrint() ? QChar() : text[0];
}

QChar NumberCharacter(const QKeyEvent& key) {
    const QChar typed = TypedCharacter(key);
    const bool keypad_point = typed == u',' && key.modifiers() & Qt::KeypadModifier;
    return keypad_point || typed == CurrentSeparators().decimal ? u'.' : typed;
}

std::optional<Step> StepOf(const QKeyEvent& key) {
    if (key.key() == Qt::Key_PageDown || key.key() == Qt::Key_PageUp) {
        return Step{key.key() == Qt::Key_PageDown ? 1 : -1, true};
    }
    if (const QChar typed = TypedCharacter(key); typed == u'+' || typed == u'-') {
        return Step{typed == u'+' ? 1 : -1, false};
    }
    return {};
}
