#include "ui/controls/styled_texts.h"

#include "foundation/registry_helpers.h"
#include "ui/controls/user_look.h"
#include "ui/framework/menus.h"

void FixedTextSetFont::ContextMenuAdditionalInit(bool with_colors) {
    if (!ContextMenu()) {
        ContextMenu(std::make_unique<LVMenuEmpty>());
    }
    gui::Menu& menu = *ContextMenu();
    menu.AppendItem(kSetFont, Tr("Set Huruf Text", "Set Text-Font"));
    if (with_colors) {
        menu.AppendItem(kSetFontColor, Tr("Set Warna Huruf Text", "Set Text-Font Color"));
        menu.AppendItem(gui::kSeparator);
        menu.AppendItem(kSetBackground, Tr("Set Warna Background", "Set Background Color"));
    }
    menu.Restructure();
}

void FixedTextSetFont::MenuEvent(int id) {
    switch (id) {
        case kSetFont: UserSetFont(); break;
        case kSetFontColor: UserSetFontColor(); break;
        case kSetBackground: UserSetBackground(); break;
        default: break;
    }
}

void FixedTextSetFont::UserSetFont() {
    if (const auto chosen = TheLookDialogs().AskFont(window(), Font())) {
        StoreFont(RegistryKey(), *chosen);
        Font(*chosen);
    }
}

void FixedTextSetFont::UserSetFontColor() {
    if (StandardColorDialog dialog(window(), TextColor()); dialog.Show()) {
        StoreColor(RegistryKey(), kStoredTextColor, dialog.Color());
        TextColor(dialog.Color());
    }
}

void FixedTextSetFont::UserSetBackground() {
    const QColor stored = StoredColor(RegistryKey(), kStoredBackground).value_or(QColor());
    if (StandardColorDialog dialog(window(), stored); dialog.Show()) {
        StoreColor(RegistryKey(), kStoredBackground, dialog.Color());
        Background(dialog.Color());
    }
}

FixedTextSetFont1::FixedTextSetFont1(QWidget* parent, int frame, bool with_colors)
    : FixedTextSetFont(parent, frame) {
    ContextMenuAdditionalInit(with_colors);
}

void FixedTextSetFont1::SetFromRegistry() {
    VQRegCreateKey(RegistryKey());
    if (const auto stored = StoredFont(RegistryKey())) {
        Font(*stored);
        lSetFromRegistry = true;
    }
}

void FixedTextSetFont2::SetFromRegistry() {
    FixedTextSetFont1::SetFromRegistry();
    if (const auto stored = StoredColor(RegistryKey(), kStoredTextColor)) {
        TextColor(*stored);
        lSetFromRegistry = true;
    }
    if (const auto stored = StoredColor(RegistryKey(), kStoredBackground)) {
        Background(*stored);
        lSetFromRegistry = true;
    }
}
