#include "platform/gui/accelerator.h"

#include <QKeyEvent>

namespace gui {

std::optional<int> Accelerator::Command(const QKeyEvent& press) const {
    const Qt::Key main_key = press.key() == Qt::Key_Enter ? Qt::Key_Return : Qt::Key(press.key());
    const QKeyCombination on_main_keyboard(press.modifiers() & ~Qt::KeypadModifier, main_key);
    for (const Entry& entry : entries_) {
        if (entry.key == press.keyCombination() || entry.key == on_main_keyboard)
            return entry.command;
    }
    return std::nullopt;
}

} // namespace gui
