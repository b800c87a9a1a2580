// How a grid's cell editor opens, stores its value and closes.

#include <QScopedValueRollback>

#include "platform/gui/control.h"
#include "platform/gui/grid_model.h"
#include "platform/gui/grid_view.h"
#include "platform/runtime/text.h"

namespace gui {
namespace {

Value Unpadded(const Value& value) {
    return value.IsText() ? RTrim(value.AsText()) : value;
}

} // namespace

/// The current cell's field, if its column can be edited.
const ServerField* GridView::EditableField() const {
    const bool editable = Editable && CurrentRow() > 0 && current_column_ && current_column_->editable &&
                          !current_column_->computed;
    return editable ? &server_->Field(server_->FieldPos(current_column_->name)) : nullptr;
}

bool GridView::SwitchLogicCell() {
    const ServerField* field = EditableField();
    if (!field || field->type != Value::Type::Logic) {
        return false;
    }
    if (!MayEdit || MayEdit(*current_column_)) {
        Store(!CellValue({*server_, CurrentRow()}, *current_column_).AsLogic());
    }
    return true;
}

bool GridView::Edit() {
    if (editor_) {
        return true;
    }
    const ServerField* field = EditableField();
    if (!field || field->type == Value::Type::Logic || (MayEdit && !MayEdit(*current_column_))) {
        return false;
    }
    ShowCurrentCell();
    editor_ = CreateEditor(*current_column_, *field);
    if (!editor_) {
        return false;
    }
    editor_->Value(Unpadded(CellValue({*server_, CurrentRow()}, *current_column_)));
    editor_->Widget().installEventFilter(this);
    PlaceEditor();
    editor_->Show();
    editor_->SetFocus();
    return true;
}

bool GridView::EditClose() {
    return !editor_ || (!storing_ && server_ && Store(editor_->Value()));
}

bool GridView::Store(const Value& value) {
    const DataColumn& column = *current_column_;
    const bool changed = Unpadded(value) != Unpadded(CellValue({*server_, CurrentRow()}, column));
    if (changed) {
        const QScopedValueRollback storing(storing_, true);
        if ((AcceptEdit && !AcceptEdit(column, value)) ||
            !server_->PutCell(server_->FieldPos(column.name), value)) {
            if (editor_) {
                editor_->SetFocus();
            }
            return false;
        }
    }
    EditCancel();
    if (changed) {
        emit CellEdited(column);
    }
    return true;
}

void GridView::EditCancel() {
    if (!editor_) {
        return;
    }
    QWidget& widget = std::exchange(editor_, nullptr)->Widget();
    widget.removeEventFilter(this);
    if (window()->focusWidget() == &widget) {
        setFocus();
    }
    widget.hide();
    widget.deleteLater(); // it may be handling the key that closed it
    Redraw();
}

void GridView::PlaceEditor() {
    if (editor_ && current_column_) {
        editor_->Widget().setGeometry(visualRect(IndexOf(CurrentRow(), *current_column_)));
    }
}

} // namespace gui
