#pragma once

#include <QTimer>

#include "platform/gui/grid_view.h"
#include "ui/controls/combo_edit.h"
#include "ui/framework/control.h"
#include "ui/framework/menus.h"

/// The program's standard grid lines.
struct BGrid : gui::GridLines {
    BGrid() : GridLines{QColor(128, 128, 128)} {}
};

inline constexpr int kBrowserHapus = 9103;

/// The one entry that runs the grid's BrowserHapus.
struct BrowserHapusMenu1 : ContextMenu {
    BrowserHapusMenu1();
};

/// The program's grid. Its cell editors are entry fields, and it keeps the user's background, font, column
/// widths and order under its registry key. docs/grids.md tells how to use one.
class BBrowser : public ControlOf<gui::GridView>, public CellEditorOwner {
public:
    /// Anywhere: on the captions and in the empty area too.
    enum class MenuArea { Anywhere, Rows };

    explicit BBrowser(QWidget* parent = nullptr);

    /// Names the grid, and applies the background and font saved under that name.
    void HyperLabel(const QString& name);
    void SetFromRegistry();
    /// Applies the saved widths and order. Call it once the columns are open.
    void SetableColumnShow();
    /// Saves the widths and order as they are now.
    void SaveColumns();
    /// Forgets the saved ones, and goes back to those the columns had before SetableColumnShow.
    void ResetColumns();

    /// The menu, or an empty one, with the grid's own sub-menu added. A right click moves to its row first.
    void SetContextMenu(std::unique_ptr<gui::Menu> menu = {});
    void EnableContextMenu(bool enable = true);
    /// Where a right click opens it.
    MenuArea ContextMenuArea = MenuArea::Anywhere;
    void MenuContextAdd(const gui::MenuItem& item);
    void MenuContextDelete(int id);
    /// 8003 is the column configuration, 8009 the background colour and 8010 the font.
    void MenuEvent(int id) override;

    /// Hapus: delete. Unless overridden, it runs OnHapus.
    virtual void BrowserHapus();
    std::function<void()> OnHapus;
    /// Where Enter leads: to OnGoNextCell, if the window has set that. Otherwise to the next selectable cell,
    /// and from the last one of an editable grid to the next control.
    virtual void BrowserGoNextCell();
    std::function<void()> OnGoNextCell;
    /// As Tab does.
    void BrowserNextControl();
    /// The current row's number, while it is in sight.
    std::optional<int> MyGetRowNo() const;

    bool TrapEnterKey() const override { return LastRecNo() == 0; }
    bool TrapCursorKey() const override { return LastRecNo() == 0; }
    bool KeepsEscape() const override { return Editor() != nullptr; }
    void PostCreate() override { SetFromRegistry(); }
    void Destroy() override;
    void CellChoiceClosed(bool accepted) override;

protected:
    gui::Control* CreateEditor(const gui::DataColumn& column, const gui::ServerField& field) override;
    void GoNextCell() final { BrowserGoNextCell(); }
    bool viewportEvent(QEvent* event) override;

private:
    void ContextMenuAdditionalInit();
    void RememberDeclaredColumns();

    std::vector<std::pair<QString, std::optional<int>>> declared_widths_;
    QTimer save_delay_;
};
