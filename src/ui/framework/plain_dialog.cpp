#include "ui/framework/plain_dialog.h"

#include "platform/gui/menu.h"
#include "ui/framework/images.h"
#include "ui/framework/placement.h"

PlainDialog::PlainDialog(QWidget* owner, const WindowSpec& spec, const QString& icon) : Window(owner, spec) {
    setWindowIcon(NamedIcon(icon));
    SystemMenu().ClearItem(kResetRegistry);
    SystemMenu().Restructure();
}

void PlainDialog::Show() {
    MoveToScreenCenter(*this);
    Window::Show();
}

void FillWindow(QWidget& window, const QColor& color) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, color);
    window.setPalette(palette);
}
