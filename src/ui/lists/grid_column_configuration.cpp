#include "ui/lists/grid_column_configuration.h"

#include "foundation/boxes.h"
#include "platform/runtime/text.h"

namespace {

/// Offered for a column that is hidden now.
constexpr int kWidthWhenShownAgain = 100;

int WidthOf(const gui::ServerRow& row) {
    return row["SHOW"].AsLogic() ? std::max(row["WIDTH"].AsInt(), 0) : 0;
}

} // namespace

GridColumnConfiguration::GridColumnConfiguration(BBrowser& grid)
    : DialogWindow(&grid,
                   {"GridColumnConfiguration", 260, 150, {"Konfigurasi Kolom", "Column Configuration"}}),
      grid_(grid),
      columns_({{"NAME", Value::Type::Text, 40},
                {"CAPTION", Value::Type::Text, 40},
                {"SHOW", Value::Type::Logic, 1},
                {"WIDTH", Value::Type::Number, 4}}) {
    for (const gui::DataColumn* column : grid.OpenColumns()) {
        const int width = grid.ColumnWidth(*column);
        columns_.Append({column->name, column->caption.trimmed().isEmpty() ? column->name : column->caption,
                         width > 0, width > 0 ? width : kWidthWhenShownAgain});
    }
    columns_.GoTop();
    oDCColumns.Use(columns_,
                   {{.name = "CAPTION", .caption = Tr("Kolom", "Column"), .width = 130, .selectable = false},
                    {"SHOW", Tr("Tampil", "Show"), 60},
                    {"WIDTH", Tr("Lebar", "Width"), 70}});
    oDCColumns.Editable = true;
    oDCColumns.EnableInactiveSelection();
}

void GridColumnConfiguration::MoveColumn(int step) {
    if (oDCColumns.EditClose()) {
        columns_.SwapWith(columns_.RecNo() + step);
    }
}

void GridColumnConfiguration::ButtonSimpan() {
    if (!oDCColumns.EditClose()) {
        return;
    }
    bool any_shown = false;
    for (int position = 1; position <= columns_.LastRec(); ++position) {
        any_shown = any_shown || WidthOf(columns_.Row(position)) > 0;
    }
    if (!any_shown) {
        BoxError(this, Tr("Minimal satu kolom harus ditampilkan !", "At least one column must be shown !"));
        return;
    }
    for (int position = 1; position <= columns_.LastRec(); ++position) {
        const gui::ServerRow row = columns_.Row(position);
        gui::DataColumn& column = *grid_.GetColumn(RTrim(row["NAME"].AsText()));
        column.width = WidthOf(row);
        grid_.OpenColumn(column, position);
    }
    grid_.SaveColumns();
    EndDialog(1);
}

void GridColumnConfiguration::ButtonReset() {
    grid_.ResetColumns();
    EndDialog(1);
}
