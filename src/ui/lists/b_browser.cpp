#include "ui/lists/b_browser.h"

#include <QContextMenuEvent>

#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "foundation/registry_helpers.h"
#include "ui/controls/date_fields.h"
#include "ui/controls/user_look.h"
#include "ui/framework/window.h"
#include "ui/lists/grid_column_configuration.h"
#include "ui/lists/list_column.h"
#include "ui/lists/list_tools.h"

namespace {

/// Dragging a caption's edge changes the width many times a second.
constexpr std::chrono::milliseconds kSaveDelay{500};

bool IsGridTool(int id) {
    return id == kLVBackground || id == kLVFont ||
           (id == kLVColumnConfiguration && IsLVColumnConfiguration());
}

} // namespace

BrowserHapusMenu1::BrowserHapusMenu1()
    : ContextMenu({{kBrowserHapus, Tr("&Hapus Data\tDEL", "Dele&te Data\tDEL")}}, "BrowserHapusMenu1") {}

BBrowser::BBrowser(QWidget* parent) : ControlOf(parent) {
    Grid = BGrid();
    save_delay_.setSingleShot(true);
    save_delay_.setInterval(kSaveDelay);
    connect(this, &GridView::ColumnsArranged, &save_delay_, qOverload<>(&QTimer::start));
    connect(&save_delay_, &QTimer::timeout, this, &BBrowser::SaveColumns);
}

void BBrowser::Destroy() {
    EditCancel();
    if (save_delay_.isActive()) {
        SaveColumns();
    }
}

// What is stored

void BBrowser::HyperLabel(const QString& name) {
    setObjectName(name);
    SetFromRegistry();
}

void BBrowser::SetFromRegistry() {
    if (const auto color = StoredColor(RegistryKey(), kStoredBackground)) {
        Background(*color);
    }
    if (const auto font = StoredFont(RegistryKey())) {
        Font(*font);
    }
}

void BBrowser::RememberDeclaredColumns() {
    if (declared_widths_.empty()) {
        for (const gui::DataColumn* column : OpenColumns()) {
            declared_widths_.emplace_back(column->name, column->width);
        }
    }
}

void BBrowser::SetableColumnShow() {
    RememberDeclaredColumns();
    std::vector<std::pair<int, gui::DataColumn*>> placed;
    for (gui::DataColumn* column : OpenColumns()) {
        if (const int width = VQRegGetIntEx(RegistryKey() + kLVColumnWidths, column->name, -1); width >= 0) {
            column->width = width;
        }
        if (const int position = VQRegGetInt(RegistryKey() + kLVColumnPositions, column->name);
            position > 0) {
            placed.emplace_back(position, column);
        }
    }
    // Those with a place go to the end first, so that none of them shifts one already put in its own.
    std::ranges::stable_sort(placed, {}, [](const auto& entry) { return entry.first; });
    for (const auto& [position, column] : placed) {
        OpenColumn(*column);
    }
    for (const auto& [position, column] : placed) {
        OpenColumn(*column, position);
    }
    Recalculate();
}

void BBrowser::SaveColumns() {
    save_delay_.stop();
    int position = 0;
    for (const gui::DataColumn* column : OpenColumns()) {
        if (column->width) {
            VQRegWriteInt(RegistryKey() + kLVColumnWidths, column->name, *column->width);
        }
        VQRegWriteInt(RegistryKey() + kLVColumnPositions, column->name, ++position);
    }
}

void BBrowser::ResetColumns() {
    save_delay_.stop();
    VQRegDeleteKey(RegistryKey() + kLVColumnWidths);
    VQRegDeleteKey(RegistryKey() + kLVColumnPositions);
    for (const auto& [name, width] : declared_widths_) {
        if (gui::DataColumn* column = GetColumn(name)) {
            column->width = width;
            OpenColumn(*column);
        }
    }
}

// The context menu

void BBrowser::SetContextMenu(std::unique_ptr<gui::Menu> menu) {
    ContextMenu(menu ? std::move(menu) : std::make_unique<LVMenuEmpty>());
    connect(ContextMenu(), &gui::Menu::Command, this, [this](int id) {
        if (id == kBrowserHapus) {
            BrowserHapus();
        }
    });
    ContextMenuAdditionalInit();
}

void BBrowser::ContextMenuAdditionalInit() {
    gui::MenuItem tools = ListToolsMenu();
    std::erase_if(tools.items, [](const gui::MenuItem& tool) { return !IsGridTool(tool.id); });
    ContextMenu()->AppendItem(gui::kSeparator);
    MenuContextAdd(tools);
}

bool BBrowser::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ContextMenu && ContextMenuArea == MenuArea::Rows) {
        const QPoint at = static_cast<QContextMenuEvent*>(event)->pos();
        if (at.y() < 0 || !indexAt(at).isValid()) {
            return true;
        }
    }
    return GridView::viewportEvent(event);
}

void BBrowser::EnableContextMenu(bool enable) {
    if (enable && !ContextMenu()) {
        SetContextMenu();
    }
    setContextMenuPolicy(enable ? Qt::CustomContextMenu : Qt::PreventContextMenu);
}

void BBrowser::MenuContextAdd(const gui::MenuItem& item) {
    if (!ContextMenu()) {
        SetContextMenu();
    }
    ContextMenu()->AppendItem(item);
    ContextMenu()->Restructure();
}

void BBrowser::MenuContextDelete(int id) {
    if (gui::Menu* menu = ContextMenu()) {
        menu->ClearItem(id);
        menu->Restructure();
    }
}

void BBrowser::MenuEvent(int id) {
    if (id == kLVColumnConfiguration && EditClose()) {
        RememberDeclaredColumns();
        GridColumnConfiguration(*this).Show();
    } else if (id == kLVBackground) {
        if (const auto color = TheLookDialogs().AskColor(this, palette().color(QPalette::Base))) {
            Background(*color);
            StoreColor(RegistryKey(), kStoredBackground, *color);
        }
    } else if (id == kLVFont) {
        if (const auto font = TheLookDialogs().AskFont(this, Font())) {
            Font(*font);
            StoreFont(RegistryKey(), *font);
        }
    }
}

void BBrowser::BrowserHapus() {
    if (OnHapus) {
        OnHapus();
    }
}

// Moving and editing

void BBrowser::BrowserGoNextCell() {
    if (OnGoNextCell) {
        OnGoNextCell();
    } else if (!SkipToCell() && Editable && !Editor()) {
        BrowserNextControl();
    }
}

void BBrowser::BrowserNextControl() {
    focusNextChild();
}

std::optional<int> BBrowser::MyGetRowNo() const {
    return GetVisiblePosFromRecNo(CurrentRow()) >= 1 ? std::optional(CurrentRow()) : std::nullopt;
}

gui::Control* BBrowser::CreateEditor(const gui::DataColumn& column, const gui::ServerField& field) {
    using enum ::Value::Type;
    SingleLineEdit* editor =
        field.type == Date ? new SLEDateEntry(viewport()) : new SingleLineEdit(viewport());
    editor->setObjectName(column.name);
    editor->Font(Font());
    editor->Value(::Value::Blank(field.type));
    if (field.type == Number) {
        editor->Picture(column.picture.isEmpty() ? NumberPicture(field.length, field.decimals)
                                                 : column.picture);
        editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else if (field.type == Text && (column.picture.isEmpty() || column.picture == "@!")) {
        editor->TextLimit(field.length);
        editor->UpperCase(!column.picture.isEmpty());
    } else if (!column.picture.isEmpty()) {
        editor->Picture(column.picture);
    }
    connect(editor, &QLineEdit::textChanged, editor, [editor] { editor->MEvent_EditChange(); });
    return editor;
}

void BBrowser::CellChoiceClosed(bool accepted) {
    if (accepted) {
        SkipToCell();
    } else if (AutoEdit == EditMode::Sensitive) {
        EditCancel();
    } else if (Editor()) {
        Editor()->SetFocus();
    }
}
