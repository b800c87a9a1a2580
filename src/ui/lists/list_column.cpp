#include "ui/lists/list_column.h"

#include "ui/lists/list_view.h"

namespace {

Qt::Alignment AlignmentOf(int code) {
    return code == kColumnLeft ? Qt::AlignLeft : code == kColumnCenter ? Qt::AlignHCenter : Qt::AlignRight;
}

/// The column's section of its list's header, or -1.
int SectionOf(const ListViewColumn& column) {
    return column.Owner() ? column.Owner()->GetColumnID(column.NameSym) - 1 : -1;
}

} // namespace

ListViewColumn::ListViewColumn(const QString& name, QString caption, int width, int alignment, CellLook look)
    : NameSym(name.toUpper()),
      Caption(std::move(caption)),
      Width(width),
      Alignment(AlignmentOf(alignment)),
      Look(std::move(look)) {}

int ListViewColumn::WidthPixel() const {
    const int section = SectionOf(*this);
    return section < 0 ? 0 : owner_->columnWidth(section);
}

void ListViewColumn::WidthPixel(int pixels) {
    const int section = SectionOf(*this);
    if (section < 0) {
        return;
    }
    owner_->setColumnHidden(section, pixels <= 0);
    if (pixels > 0) {
        owner_->setColumnWidth(section, pixels);
    }
}

void ListViewColumn::AutoSize() {
    if (const int section = SectionOf(*this); section >= 0) {
        owner_->showColumn(section);
        owner_->resizeColumnToContents(section);
    }
}
