#pragma once

#include <QLineEdit>

#include "tests/data/support/office.h"
#include "tests/ui/framework/support/window_driver.h"
#include "ui/framework/dialog_window.h"
#include "ui/lists/list_view.h"

/// A field and a list; it notes in `log` what the list tells it.
class ListWindow : public DialogWindow, public ListOwner {
public:
    explicit ListWindow(QWidget* owner = nullptr) : DialogWindow(owner, {"WinList", 300, 160, "List"}) {}

    ControlOf<QLineEdit>& field = Add<ControlOf<QLineEdit>>({"Field", {2, 2, 100, 12}});
    ListView& list = Add<ListView>({"List", {2, 16, 296, 140}});
    QStringList log;

    /// The lines of the log that begin so. All are then forgotten.
    QStringList Take(const QString& beginning = {}) {
        QStringList lines = std::exchange(log, {});
        lines.removeIf([&](const QString& line) { return !line.startsWith(beginning); });
        return lines;
    }

    void LVEvent(ListView&, ListEvent event, const ListViewItem* item, const ListViewItem*) override {
        const QStringList names = {"", "insert", "update", "delete", "clear", "focus", "blur"};
        log << "row " + names[int(event)] + (item ? ' ' + item->GetText("NAME") : QString());
    }
    void LVItemStateCheck(ListView&, int row, int state, ListEvent) override {
        log << QString("mark %1 %2").arg(row).arg(state);
    }
    void LVItemCheck(ListView&, int row) override { log << QString("selection from %1").arg(row); }
    void LVItemCheck2(ListView&) override { log << "selection size"; }
    void CheckLVState(ListView&) override { log << "state"; }
    void ButtonTambah(const QString& name) override { log << "key add " + name; }
    void ButtonInsert(const QString&) override { log << "key insert"; }
    void ButtonKoreksi(const QString&) override { log << "key edit"; }
    void ButtonHapus(const QString&) override { log << "key delete"; }
};

/// What one column shows, from the top: "a,b,c".
inline QString Shown(const ListView& list, const QString& column) {
    QStringList texts;
    for (int row = 0; row < list.ItemCount(); ++row) {
        texts << list.model()->index(row, list.GetColumnID(column) - 1).data().toString();
    }
    return texts.join(u',');
}

class ListTest : public OfficeTest {
protected:
    /// A column "NAME" with a row for each name.
    void Fill(const QStringList& names) {
        if (!list.GetColumn("NAME")) {
            list.NewLVColumn("NAME", "Name", 10);
        }
        for (const QString& name : names) {
            list.AddItem({{"NAME", name}});
        }
    }
    void Select(int row) {
        ListViewItem item = *list.GetItemAttributes(row);
        item.Selected = true;
        list.SetItemAttributes(item);
    }
    QPoint MiddleOf(int row) { return list.visualRect(list.model()->index(row - 1, 0)).center(); }

    WindowDriver driver;
    ListWindow window;
    ListView& list = window.list;
};
