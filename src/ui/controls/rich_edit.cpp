#include "ui/controls/rich_edit.h"

#include "ui/controls/user_look.h"

namespace {

std::vector<gui::MenuItem> FormatItems() {
    if (LanguageGet() != kIndonesian && LanguageGet() != kEnglish) {
        return {};
    }
    const std::vector<gui::MenuItem> alignments = {
        {kRichEdit_Set_AlignLeft, Tr("Rata Kiri", "Left Alignment")},
        {kRichEdit_Set_AlignCenter, Tr("Rata Tengah", "Center Alignment")},
        {kRichEdit_Set_AlignRight, Tr("Rata Kanan", "Right Alignment")},
    };
    return {
        {kRichEdit_Set_Font, Tr("Set Huruf Text", "Set Text Font")},
        {kRichEdit_Set_TextColor, Tr("Set Warna Text", "Set Text Color")},
        gui::kSeparator,
        {0, "Set Alignment", alignments},
        gui::kSeparator,
        {kRichEdit_Paste, "Paste"},
    };
}

} // namespace

RichEditMenu1::RichEditMenu1() : ContextMenu(FormatItems(), "RichEditMenu1") {}

RichEdit::RichEdit(QWidget* parent) : ControlOf(parent) {
    setTabChangesFocus(true);
    ContextMenu(std::make_unique<RichEditMenu1>());
}

void RichEdit::MenuSetFont() {
    if (const auto chosen = TheLookDialogs().AskFont(window(), currentFont())) {
        setCurrentFont(*chosen);
    }
}

void RichEdit::MenuSetTextColor() {
    if (StandardColorDialog dialog(window(), textColor()); dialog.Show()) {
        setTextColor(dialog.Color());
    }
}

void RichEdit::PrepareContextMenu(QPoint) {
    const bool center = alignment() & Qt::AlignHCenter, right = alignment() & Qt::AlignRight;
    ContextMenu()->CheckItem(kRichEdit_Set_AlignLeft, !center && !right);
    ContextMenu()->CheckItem(kRichEdit_Set_AlignCenter, center);
    ContextMenu()->CheckItem(kRichEdit_Set_AlignRight, right);
}

void RichEdit::MenuEvent(int id) {
    if (ReadOnly()) {
        return;
    }
    switch (id) {
        case kRichEdit_Set_Font: MenuSetFont(); break;
        case kRichEdit_Set_TextColor: MenuSetTextColor(); break;
        case kRichEdit_Set_AlignLeft: MenuAlignLeft(); break;
        case kRichEdit_Set_AlignCenter: MenuAlignCenter(); break;
        case kRichEdit_Set_AlignRight: MenuAlignRight(); break;
        case kRichEdit_Paste: MenuPaste(); break;
        default: break;
    }
}
