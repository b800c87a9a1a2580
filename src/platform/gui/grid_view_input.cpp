// How the keys and the mouse move a grid's current cell and start or end an edit.

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include "platform/gui/control.h"
#include "platform/gui/grid_model.h"
#include "platform/gui/grid_view.h"

namespace gui {
namespace {

int KeyOf(const QKeyEvent& key) {
    return key.key() == Qt::Key_Enter ? Qt::Key_Return : key.key();
}

Qt::KeyboardModifiers HeldWith(const QKeyEvent& key) {
    return key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

bool IsCharacter(const QKeyEvent& key) {
    return !key.text().isEmpty() && key.text().front().isPrint() &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

// The current cell

DataColumn* GridView::CurrentColumn() const {
    return current_column_ ? &model_->Column(model_->SectionOf(*current_column_)) : nullptr;
}

QModelIndex GridView::IndexOf(int row, const DataColumn& column) const {
    return model_->index(row - 1, model_->SectionOf(column));
}

void GridView::ShowCurrentCell() {
    const std::vector<DataColumn*> open = OpenColumns();
    const auto shown =
        std::ranges::find_if(open, [](const DataColumn* column) { return column->width != 0; });
    if (CurrentRow() == 0 || shown == open.end()) {
        return;
    }
    updateGeometries(); // Qt puts off making room in the scroll bar for new rows
    const int left = horizontalScrollBar()->value();
    scrollTo(IndexOf(CurrentRow(), current_column_ ? *current_column_ : **shown));
    if (!MarksCell()) {
        horizontalScrollBar()->setValue(left);
    }
}

int GridView::GetVisiblePosFromRecNo(int row) const {
    if (row < 1 || row > model_->rowCount()) {
        return 0;
    }
    const int top = rowViewportPosition(row - 1);
    return top >= 0 && top < viewport()->height() ? row - rowAt(0) : 0;
}

/// Rows beyond the ends mean the ends.
bool GridView::MoveTo(int row, const DataColumn* column) {
    if (!EditClose() || LastRecNo() == 0) {
        return false;
    }
    server_->Reach(row);
    current_column_ = column;
    server_->SelectRow(std::clamp(row, 1, LastRecNo()));
    ShowCurrentCell();
    Redraw();
    if (AutoEdit == EditMode::Sensitive && hasFocus()) {
        Edit();
    }
    return true;
}

bool GridView::GoToCell(int row, const QString& column) {
    const DataColumn* wanted = GetColumn(column);
    return row >= 1 && row <= LastRecNo() && std::ranges::count(SelectableColumns(), wanted) > 0 &&
           MoveTo(row, wanted);
}

bool GridView::SkipToCell(Direction direction) {
    if (!EditClose() || !server_ || SelectableColumns().empty()) {
        return false;
    }
    const std::vector<DataColumn*> columns = SelectableColumns();
    const int step = direction == Direction::Next ? 1 : -1;
    const auto place = std::ranges::find(columns, current_column_) - columns.begin() + step;
    if (MarksCell() && place >= 0 && place < std::ssize(columns)) {
        return MoveTo(CurrentRow(), columns[place]);
    }
    const int row = CurrentRow() + step;
    server_->Reach(row);
    return row >= 1 && row <= LastRecNo() && MoveTo(row, step > 0 ? columns.front() : columns.back());
}

// Keys and mouse

void GridView::keyPressEvent(QKeyEvent* event) {
    // With an editor open, these are the keys that it has left over.
    const bool used = !editor_ && (RunKeyCommand(*event) || MoveByKey(*event) || EditByKey(*event));
    event->setAccepted(used);
}

/// True when a command has ended the key's handling.
bool GridView::RunKeyCommand(const QKeyEvent& key) {
    const auto command = std::ranges::find_if(KeyCommands, [&key](const KeyCommand& candidate) {
        return candidate.key == KeyOf(key) && candidate.held == HeldWith(key);
    });
    const QPointer alive(this);
    return command != KeyCommands.end() && (!KeyCommand(*command).run() || !alive);
}

bool GridView::MoveByKey(const QKeyEvent& key) {
    const int row = CurrentRow();
    const int page = std::max(viewport()->height() / verticalHeader()->defaultSectionSize(), 1);
    const int code = KeyOf(key);
    switch (code) {
        case Qt::Key_Return: GoNextCell(); return true;
        case Qt::Key_Up: MoveTo(row - 1, current_column_); return true;
        case Qt::Key_Down: MoveTo(row + 1, current_column_); return true;
        case Qt::Key_PageUp: MoveTo(row - page, current_column_); return true;
        case Qt::Key_PageDown: MoveTo(row + page, current_column_); return true;
        case Qt::Key_Home: MoveTo(1, current_column_); return true;
        case Qt::Key_End: MoveTo(std::numeric_limits<int>::max(), current_column_); return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (MarksCell()) {
                SkipToCell(code == Qt::Key_Left ? Direction::Previous : Direction::Next);
            } else {
                horizontalScrollBar()->triggerAction(code == Qt::Key_Left ? QScrollBar::SliderSingleStepSub
                                                                          : QScrollBar::SliderSingleStepAdd);
            }
            return true;
        default: return false;
    }
}

void GridView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        return;
    }
    const DataColumn& column = model_->Column(index.column());
    const bool moved = MoveTo(index.row() + 1, column.selectable ? &column : current_column_);
    if (moved && column.selectable && event->button() == Qt::LeftButton) {
        SwitchLogicCell();
    }
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid() || index.row() + 1 != CurrentRow() || event->button() != Qt::LeftButton) {
        return;
    }
    if (&model_->Column(index.column()) == current_column_ && EditableField()) {
        Edit();
    } else {
        emit RowActivated();
    }
}

void GridView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    if (CurrentRow() == 0 && LastRecNo() > 0) {
        server_->SelectRow(1);
    }
}

// Keys that edit

bool GridView::EditByKey(QKeyEvent& key) {
    if (key.key() == Qt::Key_F2) {
        return Edit();
    }
    if (key.key() == Qt::Key_Space && SwitchLogicCell()) {
        return true;
    }
    if (!IsCharacter(key) || !Edit()) {
        return false;
    }
    // Not sendEvent: the application's filters have seen this key already.
    static_cast<QObject&>(editor_->Widget()).event(&key);
    return true;
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    if (!editor_ || watched != &editor_->Widget()) {
        return QTableView::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut) {
        // Queued, because a refusal opens a box.
        QMetaObject::invokeMethod(this, &GridView::EditorLeft, Qt::QueuedConnection);
    }
    return event->type() == QEvent::KeyPress && EditorKey(static_cast<QKeyEvent&>(*event));
}

bool GridView::EditorKey(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        return false;
    }
    switch (KeyOf(key)) {
        case Qt::Key_Escape: EditCancel(); return true;
        case Qt::Key_Return:
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (EditClose()) {
                MoveByKey(key);
            }
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            const bool forward = key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier);
            if (EditClose() && !SkipToCell(forward ? Direction::Next : Direction::Previous)) {
                focusNextPrevChild(forward);
            }
            return true;
        }
        default: return false;
    }
}

void GridView::EditorLeft() {
    // While the focus is in another window, such as a calendar or the calculator, the edit goes on.
    if (editor_ && window()->focusWidget() != &editor_->Widget()) {
        EditClose();
    }
}

} // namespace gui
