#include "ui/framework/data_window.h"

#include "platform/gui/status_bar.h"
#include "platform/system/clock.h"
#include "platform/system/file_system.h"
#include "platform/system/files.h"
#include "ui/framework/images.h"
#include "ui/framework/input_filter.h"

namespace {

constexpr int kInfoWidth = 1000, kDateWidth = 70, kResourcesWidth = 170;
constexpr qint64 kMegabyte = 1024 * 1024;

QString FreeResources() {
    const auto space = sys::Disk().Space(sys::ProgramFolder());
    return space ? QString("Disk: %1 MB").arg(space->free / kMegabyte) : QString();
}

} // namespace

DataWindow::DataWindow(QWidget* owner, const WindowSpec& spec) : Window(owner, spec) {
    Modal(false);
    setWindowIcon(NamedIcon("Icon_BagRed"));
    if (owner) {
        return;
    }
    gui::StatusBar& bar = EnableStatusBar();
    bar.AddItem("Info", kInfoWidth);
    bar.AddItem("Tanggal", kDateWidth);
    bar.DisplayTime();
    bar.AddItem("FreeResources", kResourcesWidth);
    bar.SetText("Tanggal", sys::Today().ToText());
    bar.SetText("FreeResources", FreeResources());
    GrowBy(gui::StatusBar::kHeight);
}

void DataWindow::ShowForce() {
    if (Owner()) {
        Show();
    }
    raise();
    activateWindow();
}

void DataWindow::EscExit() {
    Window* closing = HasStyle(gui::kSysMenu) || lEscExitDirect ? this : Owner();
    if (closing && closing->lAllowedEscExit) {
        closing->ButtonTutup();
    }
}

bool DataWindow::CheckKeyEvent(const QKeyEvent& key) {
    if (!insertCommand || !IsKey(key, Qt::Key_Insert)) {
        return false;
    }
    insertCommand();
    return true;
}

void DataWindow::ShowInfo(const QString& text) {
    if (StatusBar()) {
        StatusBar()->SetText("Info", text);
    }
}

void DataWindow::Close() {
    Window::Close();
    ClearObjectReference();
}

void DataWindow::SysCommand(int id) {
    constexpr int kServedExtras = 2;
    if (id < kSysMenuExtra1 + kServedExtras || id > kSysMenuExtra8) {
        Window::SysCommand(id);
    }
}
