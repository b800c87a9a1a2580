#include "platform/gui/accelerator.h"

#include <QKeyEvent>

namespace gui {

std::optional<int> Accelerator::Command(const QKeyEvent& press) const {
    const Qt::Key mainKey = press.key() == Qt::Key_Enter ? Qt::Key_Return : Qt::Key(press.key());
    const QKeyCombination onMainKeyboard(press.modifiers() & ~Qt::KeypadModifier, mainKey);
    for (const Entry& entry : entries_) {
        if (entry.key == press.keyCombination() || entry.key == onMainKeyboard)
            return entry.command;
    }
    return std::nullopt;
}

} // namespace gui
