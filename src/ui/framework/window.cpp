#include "ui/framework/window.h"

#include <QApplication>
#include <QKeyEvent>

#include "foundation/boxes.h"
#include "foundation/call_stack.h"
#include "foundation/globals.h"
#include "foundation/registry_helpers.h"
#include "platform/gui/menu.h"
#include "platform/gui/status_bar.h"
#include "platform/gui/style.h"
#include "ui/framework/dialog_window.h"
#include "ui/framework/input_filter.h"

namespace {

constexpr auto kGeneralHelpTopic = "888";

QWidget* ParentFor(QWidget* owner, gui::FormStyle style) {
    gui::InstallStyle();
    auto* form = gui::Enclosing<gui::Form>(owner);
    return form && !(style & gui::kChild) ? form : owner;
}

} // namespace

Window::Window(QWidget* owner, const WindowSpec& spec)
    : gui::Form(ParentFor(owner, spec.style), spec.width, spec.height, spec.style), class_name_(spec.name) {
    InputFilter::Instance();
    NameSym(spec.name);
    setWindowRole(spec.name);
    Caption(spec.caption.Text());
    setCursor(Qt::WaitCursor);
    SystemMenu().AppendItem(gui::kSeparator);
    SystemMenu().AppendItem(kResetRegistry, "Reset Registry...");
    focus_watch_ = connect(qApp, &QApplication::focusChanged, this, &Window::FocusMoved);
}

// The controls go first, while they can still ask their window for something.
Window::~Window() {
    disconnect(focus_watch_);
    const std::vector<Control*> controls = ChildControls();
    for (Control* control : controls) {
        control->Widget().disconnect(this);
        if (!IsClosed()) {
            control->Destroy();
        }
    }
    hide();
    for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
        delete *control;
    }
}

// Life

void Window::Init() {
    if (!std::exchange(initialized_, true)) {
        InitDB();
        PostInit();
    }
}

void Window::PostInit() {
    aMyControls = ChildControls();
    PostInited = true;
}

void Window::Show() {
    Init();
    unsetCursor();
    Form::Show();
}

void Window::End() {
    ended_ = true;
    RequestClose();
}

void Window::Close() {
    ended_ = true;
    aMyControls.clear();
    for (Control* control : ChildControls()) {
        control->Destroy();
    }
}

Window* Window::Owner() const {
    return gui::Enclosing<Window>(parent());
}

void Window::CapEnglish(const QString& text) {
    if (LanguageGet() == kEnglish) {
        Caption(text);
    }
}

void Window::StatusBarInfoText(const QString& text) {
    if (StatusBar()) {
        StatusBar()->SetText("Info", ' ' + text);
    }
}

void Window::SysCommand(int id) {
    if (id == kResetRegistry) {
        ResetRegistryValue();
    } else if (id >= kSysMenuExtra1 && id <= kSysMenuExtra8) {
        CheckSysMenuExtra(id - kSysMenuExtra1 + 1);
    } else {
        Form::SysCommand(id);
    }
}

// Controls

void Window::Adopt(Control& control, const ControlSpec& spec) {
    Arrange(control.Widget(), gui::ToPixels(spec.place), spec.resize);
    control.SetUp(spec);
    Connect(control);
    if (isVisible() && control.IsVisible()) {
        control.Widget().show();
    }
}

std::vector<Control*> Window::ChildControls() const {
    std::vector<Control*> controls;
    for (QObject* child : children()) {
        if (auto* control = dynamic_cast<Control*>(child)) {
            controls.push_back(control);
        }
    }
    return controls;
}

const std::vector<Control*>& Window::GetAllControls() {
    if (aMyControls.empty() && !IsClosed()) {
        aMyControls = ChildControls();
    }
    return aMyControls;
}

Control* Window::GetObject(const QString& name, bool show_error) {
    if (name.isEmpty()) {
        if (show_error) {
            BoxError(this, "[_DialogWindow:GetObject] Empty field symVar !" + CallStack());
        }
        return nullptr;
    }
    for (Control* control : GetAllControls()) {
        if (control->Name().compare(name, Qt::CaseInsensitive) == 0) {
            return control;
        }
    }
    return nullptr;
}

// Stored settings

QString Window::RegistryKey() const {
    const auto* owner = dynamic_cast<DialogWindow*>(Owner());
    return (owner ? owner->RegistryKey() + '\\' : QString()) + class_name_.toUpper();
}

quint16 Window::RegistryGetWord(const QString& name, quint16 fallback) const {
    return VQRegGetWordEx(RegistryKey(), name, fallback);
}

QString Window::RegistryGetString(const QString& name, const QString& fallback) const {
    return VQRegGetStringEx(RegistryKey(), name, fallback);
}

void Window::RegistryWriteWord(const QString& name, quint16 value) const {
    VQRegWriteWord(RegistryKey(), name, value);
}

void Window::RegistryWriteString(const QString& name, const QString& value) const {
    VQRegWriteString(RegistryKey(), name, value);
}

void Window::ResetRegistryValue() {
    if (!IsLVColumnConfiguration()) {
        BoxError(this, TrEnglishUnlessIndonesian(
                           "Registry tidak bisa direset!\r\nKarena anda tidak punya hak akses "
                           "'Listview - Bisa Konfigurasi Kolom ListView'",
                           "Registry cannot be reset!\r\nCause you don't have access to configure "
                           "Listview Column"));
    } else if (VQRegDeleteKey(RegistryKey()) == 0) {
        BoxInfo(this, "Registry",
                TrEnglishUnlessIndonesian("Registry berhasil direset...", "Registry reset successfully..."));
    } else {
        BoxError(this, TrEnglishUnlessIndonesian(
                           "Registry gagal direset atau sebelumnya sudah pernah direset!\r\nKey: ",
                           "Registry reset failed or your registry have been reset!\r\nKey: ") +
                           RegistryKey());
    }
}

// Keys

bool Window::DispatchAccelerator(int id) {
    RunMenuCommand(id);
    return true;
}

HelpViewer Window::HelpDisplay() const {
    return help_ || !Owner() ? help_ : Owner()->HelpDisplay();
}

void Window::keyPressEvent(QKeyEvent* event) {
    const HelpViewer help = event->key() == Qt::Key_F1 ? HelpDisplay() : nullptr;
    if (!help) {
        event->ignore();
    } else if (HelpContext.isEmpty() || !help(HelpContext)) {
        help(kGeneralHelpTopic);
    }
}
