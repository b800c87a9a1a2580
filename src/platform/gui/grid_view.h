#pragma once

#include <QPointer>
#include <QTableView>

#include "platform/gui/grid_column.h"

namespace gui {

class Control;
class GridModel;

/// Shows a GridServer and follows it: the grid's current row is the server's. Positions count from 1.
///
/// In an editable grid a typed character, F2 or a double click opens the current cell's editor, and Space
/// switches a logic value. Enter stores the entry and goes to the next cell; Up, Down and Tab store it too,
/// as does leaving the grid; Escape drops it.
class GridView : public QTableView {
    Q_OBJECT

public:
    enum class Mark { Row, Cell };
    enum class LogicView { CheckBox, Text };
    enum class Direction { Next, Previous };
    /// Sensitive: besides, the editor opens by itself in each cell that the user moves to.
    enum class EditMode { OnRequest, Sensitive };

    explicit GridView(QWidget* parent = nullptr);

    // Server and columns

    /// Replaces the server and all columns, which are open. The server may end before the grid does.
    void Use(GridServer& server, const std::vector<DataColumn>& columns);
    /// Null before Use.
    GridServer* Server() const { return server_; }
    /// The number of rows.
    int LastRecNo() const { return server_ ? server_->RowCount() : 0; }

    /// The column is not shown before it is opened.
    DataColumn& AddColumn(DataColumn column);
    /// Shows the column at that place among the open ones, or after them; also moves one that is open.
    void OpenColumn(const DataColumn& column, int position = 0);
    /// Null when there is none. The case of the name does not matter.
    DataColumn* GetColumn(const QString& name) const;
    /// From left to right, those of width 0 too.
    std::vector<DataColumn*> OpenColumns() const;
    int ColumnWidth(const DataColumn& column) const;
    /// What a cell shows, without padding.
    QString CellText(int row, const QString& column) const;

    /// Applies the changes made to the columns.
    void Recalculate();
    /// Catches up with the server and repaints.
    void Refresh();
    void Redraw() { viewport()->update(); }

    // Look. Font and background are the widget's own.

    /// 0: no caption row.
    void CaptionHeight(int pixels);
    /// A font that needs more gets it.
    void RowHeight(int pixels);
    void CaptionFont(const QFont& font);
    Qt::Alignment CaptionAlignment(Qt::Alignment alignment);
    Qt::Alignment ColumnAlignment(Qt::Alignment alignment) { return column_alignment_ = alignment; }
    /// Keeps the current row marked without the focus; by default as it is with it.
    void EnableInactiveSelection(const QColor& foreground = {}, const QColor& background = {});

    GridLines Grid{Qt::lightGray};
    bool GridInEmptyArea = false;
    /// The columns share the grid's width, in the proportion of their own.
    bool FillsWidth = false;
    /// An editable grid marks the cell whatever this says.
    Mark CurrentMode = Mark::Row;
    LogicView ViewLogicAs = LogicView::CheckBox;
    /// How much of a row's own background shows through the mark, in percent.
    int AlphaBlendRatio = 0;
    /// The first that holds colours the row.
    std::vector<ColorCondition> ColorConditions;

    // Keys and moves

    std::vector<KeyCommand> KeyCommands;
    /// Whether a click on a caption sorts by that column, and a second one the other way round.
    bool SortOnCaptionClick = false;

    /// 0 when there is none.
    int CurrentRow() const { return server_ ? server_->CurrentRow() : 0; }
    /// Null when no column is selectable.
    DataColumn* CurrentColumn() const;
    /// Stores an open entry first; false when that is refused or the cell cannot be the current one.
    bool GoToCell(int row, const QString& column);
    /// To the nearest selectable cell, across the ends of rows; false when there is none.
    bool SkipToCell(Direction direction = Direction::Next);
    /// The row's place on the screen; 0 when it is out of sight.
    int GetVisiblePosFromRecNo(int row) const;

    // Editing

    bool Editable = false;
    EditMode AutoEdit = EditMode::OnRequest;
    /// Asked before a cell of the current row is edited.
    std::function<bool(const DataColumn&)> MayEdit;
    /// Asked before a changed entry is stored. It may show a box; false leaves the entry in its editor.
    std::function<bool(const DataColumn&, const Value&)> AcceptEdit;

    /// Opens the current cell's editor; false when the cell cannot be edited.
    bool Edit();
    /// Stores the entry and closes the editor; false when it is refused. True without an editor, so a command
    /// that reads the server begins with `if (!grid.EditClose()) return;`.
    bool EditClose();
    void EditCancel();
    /// Null while no cell is being edited.
    Control* Editor() const { return editor_; }

signals:
    /// The user has changed this cell of the current row, and the server has the value.
    void CellEdited(const gui::DataColumn& column);
    void CurrentRowChanged(int row);
    /// A double click on a cell that cannot be edited.
    void RowActivated();
    /// The user has dragged a caption or its edge.
    void ColumnsArranged();

protected:
    /// A new control inside the viewport. Null: the column has no editor.
    virtual Control* CreateEditor(const DataColumn& column, const ServerField& field) = 0;
    /// Enter has been pressed, and any entry stored.
    virtual void GoNextCell() { SkipToCell(); }

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GridDelegate;

    struct CellColors {
        QColor foreground, background;
    };

    bool MarksCell() const { return Editable || CurrentMode == Mark::Cell; }
    std::vector<DataColumn*> SelectableColumns() const;
    QModelIndex IndexOf(int row, const DataColumn& column) const;
    CellColors ColorsOf(int row, const DataColumn& column) const;
    void ShowCurrentCell();
    void ReadAhead();
    void SortByCaption(int section);

    bool MoveTo(int row, const DataColumn* column);
    bool MoveByKey(const QKeyEvent& key);
    bool RunKeyCommand(const QKeyEvent& key);

    const ServerField* EditableField() const;
    bool EditByKey(QKeyEvent& key);
    bool SwitchLogicCell();
    bool Store(const Value& value);
    bool EditorKey(const QKeyEvent& key);
    void EditorLeft();
    void PlaceEditor();

    QPointer<GridServer> server_;
    GridModel* model_;
    const DataColumn* current_column_ = nullptr;
    int shown_row_ = 0, row_height_ = 0, shared_width_ = 0;
    int sorted_section_ = -1;
    Qt::SortOrder sorted_order_ = Qt::AscendingOrder;
    Qt::Alignment column_alignment_ = kAlignByType;
    std::optional<CellColors> inactive_selection_;
    Control* editor_ = nullptr;
    bool recalculating_ = false, storing_ = false;
};

} // namespace gui
