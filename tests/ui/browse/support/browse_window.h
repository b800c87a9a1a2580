#pragma once

#include <QTest>

#include "tests/ui/lists/support/list_window.h"
#include "ui/browse/browser.h"
#include "ui/controls/push_button.h"
#include "ui/framework/menus.h"
#include "ui/lists/list_filling.h"

/// Gives any kind of browse window a list of one field of its table, at first the currencies' codes.
template <class Browser>
class Listing : public Browser {
public:
    explicit Listing(QWidget* owner = nullptr) : Browser(owner, {"WinListing", 200, 160, "Listing"}) {
        list.ContextMenu(std::make_unique<LVMenu1>());
        list.NewLVColumn("TEXT", "Text", 30);
        list.AddLVRecNoColumn();
        list.AddLVColorColumn();
        this->cActAlias = kMaUang.Alias();
        this->oDataListView = &list;
    }

    ListView& list = this->template Add<ListView>({"List", {2, 40, 196, 100}});
    QString listed_field = "KODE";

    QString Rows() const { return ::Shown(list, "TEXT"); }

    /// Each row also names who keyed and changed its record, as the user list does.
    bool GetData(bool) override {
        const Area area = this->cActAlias;
        ListViewItem item = this->GetLVItem().value_or(ListViewItem());
        item.SetValue(VOFieldGet(area, listed_field).ToText().trimmed(), "TEXT");
        item.SetValue(area->Record(), kRecNoKey);
        if (!LVI_FillDBSecure(item, area, true)) {
            return false;
        }
        item.ItemIndex > 0 ? list.SetItemAttributes(item) : list.AddItem(item);
        return true;
    }
};

inline void SelectRows(ListView& list, std::initializer_list<int> rows) {
    list.clearSelection();
    for (const int row : rows) {
        ListViewItem item = *list.GetItemAttributes(row);
        item.Selected = true;
        list.SetItemAttributes(item);
    }
    QCoreApplication::processEvents();
}

inline void DoubleClickFirstRow(QAbstractItemView& view) {
    const QPoint at = view.visualRect(view.model()->index(0, 0)).center();
    QTest::mouseDClick(view.window()->windowHandle(), Qt::LeftButton, {},
                       view.viewport()->mapTo(view.window(), at));
}
