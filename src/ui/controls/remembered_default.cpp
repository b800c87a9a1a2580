#include "ui/controls/remembered_default.h"

#include "foundation/boxes.h"
#include "foundation/registry_helpers.h"
#include "ui/framework/input_filter.h"
#include "ui/framework/menus.h"
#include "ui/framework/window.h"

namespace {

constexpr char kValueName[] = "Value";

} // namespace

std::unique_ptr<gui::Menu> DefaultValueMenu() {
    auto menu = std::make_unique<LVMenuEmpty>();
    menu->AppendItem(kLVMenu_SetDefaultValue,
                     Tr("Set Sebagai Default  (Ctrl+Shift+F8)", "Set As Default Value  (Ctrl+Shift+F8)"));
    menu->AppendItem(kLVMenu_ResetDefaultValue, "Reset Default Value");
    return menu;
}

bool IsSetDefaultKey(const QKeyEvent& key) {
    return IsKey(key, Qt::Key_F8, Qt::ControlModifier | Qt::ShiftModifier);
}

int StoredDefault(const Control& control, int fallback) {
    return VQRegGetIntEx(control.RegistryKey(), kValueName, fallback);
}

bool StoreDefault(const Control& control, int value) {
    const bool written = VQRegWriteInt(control.RegistryKey(), kValueName, value) == 0;
    if (!written) {
        BoxError(control.Owner(),
                 Tr("Default Value tidak dapat disimpan !", "Default Value could not be saved !"));
    }
    return written;
}

void ForgetDefault(const Control& control, const QString& kind) {
    if (StoreDefault(control, kNoDefault)) {
        TellAboutDefault(control, kind, Tr("Default Value telah direset!", "Default Value was reset !"));
    }
}

void TellAboutDefault(const Control& control, const QString& kind, const QString& text) {
    BoxInfo(control.Owner(), kind, kind.toUpper() + ": " + control.Caption() + "\r\n" + text);
}
