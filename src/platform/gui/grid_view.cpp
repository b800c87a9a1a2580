// A grid's server, columns and look.

#include "platform/gui/grid_view.h"

#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>

#include "platform/gui/grid_model.h"

namespace gui {
namespace {

/// A column without a width has room for at most this many characters of its field.
constexpr int kMostDefaultCharacters = 15;
constexpr int kFewestDefaultCharacters = 4;
constexpr int kDateCharacters = 10;
constexpr int kNarrowestColumn = 10;
/// How far beyond the top row a server that reads on demand is asked to read: more than any screenful.
constexpr int kRowsAhead = 100;

} // namespace

GridView::GridView(QWidget* parent) : QTableView(parent), model_(new GridModel(this)) {
    setModel(model_);
    setItemDelegate(new GridDelegate(*this));
    // The current row is the server's, so Qt's selection, editors and lines are not used.
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setShowGrid(false);
    setHorizontalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    RowHeight(0);

    QHeaderView* captions = horizontalHeader();
    captions->setSectionsMovable(true);
    captions->setMinimumSectionSize(kNarrowestColumn);
    captions->setSortIndicator(-1, Qt::AscendingOrder);
    connect(captions, &QHeaderView::sectionClicked, this, &GridView::SortByCaption);
    connect(captions, &QHeaderView::sectionResized, this, [this](int section, int, int width) {
        if (!recalculating_) {
            model_->Column(section).width = width;
            emit ColumnsArranged();
        }
    });
    connect(captions, &QHeaderView::sectionMoved, this, [this] {
        if (!recalculating_) {
            emit ColumnsArranged();
        }
    });
    connect(this, &GridView::ColumnsArranged, this, [this] {
        PlaceEditor();
        Redraw();
    });
}

// Server and columns

void GridView::Use(GridServer& server, const std::vector<DataColumn>& columns) {
    EditCancel();
    if (server_) {
        server_->disconnect(this);
    }
    server_ = &server;
    connect(&server, &GridServer::Changed, this, &GridView::Refresh);
    connect(&server, &QObject::destroyed, this, [this] { model_->SetRowCount(0); });

    current_column_ = nullptr;
    sorted_section_ = -1;
    model_->RemoveColumns();
    for (const DataColumn& column : columns) {
        OpenColumn(AddColumn(column));
    }
    ReadAhead();
    Refresh();
}

DataColumn& GridView::AddColumn(DataColumn column) {
    DataColumn& added = model_->AddColumn(std::move(column));
    Recalculate();
    return added;
}

void GridView::OpenColumn(const DataColumn& column, int position) {
    const QScopedValueRollback not_by_the_user(recalculating_, true);
    std::vector<DataColumn*> order = OpenColumns();
    std::erase(order, &column);
    const int section = model_->SectionOf(column);
    const bool at_end = position < 1 || position > std::ssize(order);
    order.insert(at_end ? order.end() : order.begin() + position - 1, &model_->Column(section));
    model_->Open(section);

    QHeaderView* captions = horizontalHeader();
    for (int place = 0; place < std::ssize(order); ++place) {
        captions->moveSection(captions->visualIndex(model_->SectionOf(*order[place])), place);
    }
    current_column_ = editor_ ? current_column_ : nullptr;
    Recalculate();
}

DataColumn* GridView::GetColumn(const QString& name) const {
    for (int section = 0; section < model_->columnCount(); ++section) {
        if (model_->Column(section).name.compare(name, Qt::CaseInsensitive) == 0) {
            return &model_->Column(section);
        }
    }
    return nullptr;
}

std::vector<DataColumn*> GridView::OpenColumns() const {
    std::vector<DataColumn*> columns;
    for (int place = 0; place < model_->columnCount(); ++place) {
        if (const int section = horizontalHeader()->logicalIndex(place); model_->IsOpen(section)) {
            columns.push_back(&model_->Column(section));
        }
    }
    return columns;
}

std::vector<DataColumn*> GridView::SelectableColumns() const {
    std::vector<DataColumn*> columns = OpenColumns();
    std::erase_if(columns,
                  [](const DataColumn* column) { return !column->selectable || column->width == 0; });
    return columns;
}

int GridView::ColumnWidth(const DataColumn& column) const {
    if (column.width) {
        return *column.width;
    }
    int characters = kFewestDefaultCharacters;
    if (const int position = server_ ? server_->FieldPos(column.name) : 0) {
        const ServerField& field = server_->Field(position);
        characters = field.type == Value::Type::Date
                         ? kDateCharacters
                         : std::clamp(field.length, characters, kMostDefaultCharacters);
    }
    return 2 * kCellPadding + std::max(fontMetrics().horizontalAdvance(u'0') * characters,
                                       horizontalHeader()->fontMetrics().horizontalAdvance(column.caption));
}

QString GridView::CellText(int row, const QString& column) const {
    const DataColumn* found = GetColumn(column);
    return found && server_ ? FormatCell(CellValue({*server_, row}, *found), *found) : QString();
}

void GridView::Recalculate() {
    const QScopedValueRollback not_by_the_user(recalculating_, true);
    int wanted = 0;
    for (const DataColumn* column : OpenColumns()) {
        wanted += ColumnWidth(*column);
    }
    int room = shared_width_ = FillsWidth ? viewport()->width() : wanted;
    for (int section = 0; section < model_->columnCount(); ++section) {
        const int width = model_->IsOpen(section) ? ColumnWidth(model_->Column(section)) : 0;
        setColumnHidden(section, width == 0);
        if (width > 0) {
            const int share = width * room / wanted;
            setColumnWidth(section, share);
            room -= share;
            wanted -= width;
        }
    }
    const std::vector<DataColumn*> selectable = SelectableColumns();
    if (std::ranges::count(selectable, current_column_) == 0) {
        EditCancel();
        current_column_ = selectable.empty() ? nullptr : selectable.front();
    }
    horizontalHeader()->viewport()->update();
    PlaceEditor();
    Redraw();
}

void GridView::Refresh() {
    model_->SetRowCount(LastRecNo());
    Redraw();
    const int row = CurrentRow();
    if (std::exchange(shown_row_, row) == row) {
        return;
    }
    if (!storing_) {
        EditCancel(); // the entry was meant for another row
    }
    ShowCurrentCell();
    emit CurrentRowChanged(row);
}

void GridView::ReadAhead() {
    if (server_) {
        server_->Reach(std::max(rowAt(0), 0) + kRowsAhead);
    }
}

void GridView::SortByCaption(int section) {
    const DataColumn& column = model_->Column(section);
    const bool descending = sorted_section_ == section && sorted_order_ == Qt::AscendingOrder;
    if (SortOnCaptionClick && server_ && !column.computed && EditClose() &&
        server_->SortBy(server_->FieldPos(column.name), descending)) {
        sorted_section_ = section;
        sorted_order_ = descending ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    // The header has moved its arrow by itself, whether or not anything was sorted.
    horizontalHeader()->setSortIndicator(sorted_section_, sorted_order_);
    horizontalHeader()->setSortIndicatorShown(sorted_section_ >= 0);
}

// Look

void GridView::CaptionHeight(int pixels) {
    horizontalHeader()->setHidden(pixels == 0);
    horizontalHeader()->setFixedHeight(pixels);
}

void GridView::RowHeight(int pixels) {
    row_height_ = pixels;
    verticalHeader()->setDefaultSectionSize(std::max(pixels, fontMetrics().height() + kCellPadding));
}

void GridView::CaptionFont(const QFont& font) {
    horizontalHeader()->setFont(font);
}

Qt::Alignment GridView::CaptionAlignment(Qt::Alignment alignment) {
    horizontalHeader()->setDefaultAlignment(alignment | Qt::AlignVCenter);
    return alignment;
}

void GridView::EnableInactiveSelection(const QColor& foreground, const QColor& background) {
    inactive_selection_ = {foreground, background};
    Redraw();
}

void GridView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        RowHeight(row_height_);
        Recalculate();
    }
}

void GridView::updateGeometries() {
    if (FillsWidth && !recalculating_ && shared_width_ != viewport()->width()) {
        Recalculate();
    }
    QTableView::updateGeometries();
    PlaceEditor();
}

void GridView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    ReadAhead();
    PlaceEditor();
    Redraw();
}

} // namespace gui
