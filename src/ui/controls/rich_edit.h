#pragma once

#include <QTextEdit>

#include "ui/framework/control.h"
#include "ui/framework/menus.h"

inline constexpr int kRichEdit_Set_Font = 9201;
inline constexpr int kRichEdit_Set_TextColor = 9202;
inline constexpr int kRichEdit_Set_AlignLeft = 9203;
inline constexpr int kRichEdit_Set_AlignCenter = 9204;
inline constexpr int kRichEdit_Set_AlignRight = 9205;
inline constexpr int kRichEdit_Paste = 9206;

/// Empty under an unknown language code.
struct RichEditMenu1 : ContextMenu {
    RichEditMenu1();
};

/// Formatted text. The commands of its menu act on the selection, or else on what is typed next.
class RichEdit : public ControlOf<QTextEdit> {
public:
    explicit RichEdit(QWidget* parent);

    void MenuSetFont();
    void MenuSetTextColor();
    void MenuAlignLeft() { setAlignment(Qt::AlignLeft); }
    void MenuAlignCenter() { setAlignment(Qt::AlignHCenter); }
    void MenuAlignRight() { setAlignment(Qt::AlignRight); }
    void MenuPaste() { paste(); }

    void PrepareContextMenu(QPoint) override;
    void MenuEvent(int id) override;
};
