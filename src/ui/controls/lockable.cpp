#include "ui/controls/lockable.h"

#include <QKeyEvent>

bool IsChangingInput(const QEvent& event) {
    switch (event.type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<const QKeyEvent&>(event).key();
            return key != Qt::Key_Tab && key != Qt::Key_Backtab;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton;
        case QEvent::MouseMove: return static_cast<const QMouseEvent&>(event).buttons() != Qt::NoButton;
        case QEvent::InputMethod:
        case QEvent::Shortcut: return true;
        default: return false;
    }
}
