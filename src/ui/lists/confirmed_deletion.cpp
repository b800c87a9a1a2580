#include "ui/lists/confirmed_deletion.h"

#include <ranges>

#include "data/child_records.h"
#include "data/table_access.h"
#include "foundation/boxes.h"
#include "foundation/call_stack.h"
#include "foundation/user_interface.h"
#include "platform/system/clock.h"
#include "ui/controls/list_box.h"
#include "ui/lists/list_view.h"

namespace {

constexpr char kRecord[] = "record";
constexpr char kListItem[] = "list-item";

/// Asks, does the work on Yes, and gives the list the focus.
bool Confirmed(QObject* owner, Control& list, const QString& noun, int selected,
               const std::function<void()>& work) {
    const QString question =
        selected > 1 ? Tr("Apakah anda ingin hapus semua %1 yang dipilih ini ?", "Delete all selected %1 ?")
                     : Tr("Apakah anda mau menghapus %1 ini ?", "Delete current selected %1 ?");
    const bool yes = BoxAsk(owner, Tr("Pasti ?", "Sure ?"), question.arg(noun));
    if (yes) {
        const WaitPointer wait;
        work();
    }
    list.SetFocus();
    return yes;
}

bool NotAsked(Control& list) {
    list.SetFocus();
    return false;
}

bool HasNoRecord(const Value& record) {
    return record == Value(ConfirmedDeletion::kNoRecord);
}

QString ProtectionText(int refused) {
    return refused == 1 ? "There is 1 ListViewItem was rejected to be deleted !\r\n"
                          "A protection was made to this item !"
                        : QString("There are %1 ListViewItems were rejected to be deleted !\r\n"
                                  "A protection was made to these items !")
                              .arg(refused);
}

struct RowRemoval {
    std::function<bool(const ListViewItem&)> may_leave;
    std::function<void()> after = [] {};
    bool pump_events = false; ///< between the rows, when there are several
};

void RemoveSelectedRows(QObject* owner, ListView& list, const RowRemoval& removal) {
    const bool several = list.SelectedCount() > 1;
    const auto breathe = [&] {
        if (several && removal.pump_events) {
            PumpEvents();
        }
    };
    std::vector<ListViewItem> items;
    int refused = 0;
    for (const int row : list.SelectedRows()) {
        const std::optional<ListViewItem> item = list.GetItemAttributes(row);
        if (item && item->GetValue(kLVNotAllowDelete).AsLogic()) {
            ++refused;
        } else if (item) {
            items.push_back(*item);
        }
        breathe();
    }
    if (refused > 0 && !several) {
        BoxError(owner,
                 "This ListViewItem was rejected to be deleted !\r\nA protection was made to this item !");
    }
    // From the bottom up, so that the rows still to come keep their indexes.
    for (const ListViewItem& item : items | std::views::reverse) {
        breathe();
        if (removal.may_leave(item)) {
            list.DeleteItem(item.ItemIndex);
        }
    }
    list.SetFocusOnSelectedItem();
    removal.after();
    if (refused > 0 && several) {
        BoxError(owner, ProtectionText(refused));
    }
}

int SelectedCount(const ListBox& list) {
    return static_cast<int>(list.selectedItems().size());
}

Value ValueOfEntry(const ListBox& list, int entry) {
    return list.RetValues().at(entry - 1);
}

/// Of the selected entries or, unless there are several, of the current one.
void RemoveEntries(ListBox& list, const std::function<bool(int entry)>& may_leave) {
    const bool several = SelectedCount(list) > 1;
    std::vector<int> entries;
    for (int entry = list.ItemCount(); entry >= 1; --entry) {
        if (several ? list.item(entry - 1)->isSelected() : entry == list.CurrentItemNo()) {
            entries.push_back(entry);
        }
    }
    for (const int entry : entries) {
        if (may_leave(entry)) {
            list.DeleteItem(entry);
        }
    }
}

bool HasChoice(const ListBox& list) {
    const Value current = list.Value();
    return SelectedCount(list) > 1 || (current.IsNumber() && current.AsNumber() > 0);
}

} // namespace

QObject* ConfirmedDeletion::AsOwner() {
    return dynamic_cast<QObject*>(this);
}

// List views

bool ConfirmedDeletion::LVHapusRecord(ListView& list, const Area& area, const Value& extra) {
    const auto may_leave = [&](const ListViewItem& item) {
        return HasNoRecord(item.GetValue(kRecNoKey)) || LVHapusRecordDo(area, item, extra);
    };
    return Confirmed(AsOwner(), list, kRecord, list.SelectedCount(), [&] {
        LVHapusRecordPre();
        RemoveSelectedRows(AsOwner(), list, {may_leave, [this] { LVHapusRecordEx(); }});
    });
}

bool ConfirmedDeletion::LVHapusRecordDo(const Area& area, const ListViewItem& item, const Value& extra) {
    return VOGotoLV(area, AsOwner(), item) && LVHapusRecordDoEx(area, extra);
}

bool ConfirmedDeletion::LVHapusItem(ListView& list) {
    if (list.SelectedCount() == 0) {
        return NotAsked(list);
    }
    const auto may_leave = [&](const ListViewItem& item) {
        return HasNoRecord(item.GetValue(kRecNoKey)) || LVHapusItemDo(item, list);
    };
    return Confirmed(AsOwner(), list, kListItem, list.SelectedCount(), [&] {
        LVHapusItemPre(list);
        RemoveSelectedRows(AsOwner(), list, {may_leave, [&] { LVHapusItemEx(list); }});
    });
}

// List boxes

bool ConfirmedDeletion::LBHapusRecord(ListBox& list, const Area& area, const Value& extra) {
    if (!HasChoice(list)) {
        return NotAsked(list);
    }
    return Confirmed(AsOwner(), list, kRecord, SelectedCount(list), [&] {
        LBHapusRecordPre();
        RemoveEntries(list, [&](int entry) { return LBHapusRecordDo(list, area, entry, extra); });
        list.SetFocusOnSelectedItem();
        LBHapusRecordEx();
    });
}

bool ConfirmedDeletion::LBHapusRecordDo(ListBox& list, const Area& area, int entry, const Value& extra) {
    return entry != 0 && VOGotoNoDelete(area, AsOwner(), ValueOfEntry(list, entry).AsInt()) &&
           LBHapusRecordDoEx(area, extra);
}

bool ConfirmedDeletion::LBHapusItem(ListBox& list) {
    if (!HasChoice(list)) {
        return NotAsked(list);
    }
    return Confirmed(AsOwner(), list, kListItem, SelectedCount(list), [&] {
        LBHapusItemPre();
        RemoveEntries(list, [this](int entry) { return LBHapusItemDo(entry); });
        list.SetFocusOnSelectedItem();
        LBHapusItemEx();
    });
}

// Either kind

bool ConfirmedDeletion::LVMulaiHapus(Control& list, const Area& area, std::optional<bool> items_only,
                                     const Value& extra, const Check& check) {
    if (items_only == false && area.Alias().trimmed().isEmpty()) {
        BoxError(AsOwner(), "Invalid Paremeter/Argument on Window:LVMulaiHapus !" + CallStack());
        return false;
    }
    auto* view = dynamic_cast<ListView*>(&list);
    auto* box = dynamic_cast<ListBox*>(&list);
    const int selected = view ? view->SelectedCount() : box ? SelectedCount(*box) : 0;
    const auto row_may_leave = [&](const ListViewItem& item) {
        return (!check || check({.item = &item})) &&
               (items_only == true || HasNoRecord(item.GetValue(kRecNoKey)) || LVHapus(area, item, extra));
    };
    const auto entry_may_leave = [&](int entry) {
        if (check && !check({.number = selected > 1 ? entry : 0})) {
            return false;
        }
        const Value record = ValueOfEntry(*box, entry);
        return items_only == true || HasNoRecord(record) || LBHapus(area, record.AsInt(), extra);
    };
    return Confirmed(AsOwner(), list, kRecord, selected, [&] {
        if (view) {
            RemoveSelectedRows(AsOwner(), *view, {.may_leave = row_may_leave, .pump_events = true});
        } else if (box) {
            RemoveEntries(*box, entry_may_leave);
            if (selected <= 1) {
                box->SetFocusOnSelectedItem();
            }
        }
    });
}

bool ConfirmedDeletion::LVHapus(const Area& area, const ListViewItem& item, const Value& extra) {
    return VOGotoLV(area, AsOwner(), item) && DBTandaHapus(area, extra);
}

bool ConfirmedDeletion::LBHapus(const Area& area, table::RecNo record, const Value& extra) {
    return record > 0 && VOGotoNoDelete(area, AsOwner(), record) && DBTandaHapus(area, extra);
}

bool ConfirmedDeletion::DBTandaHapusEx(const Area& area,
                                       const std::vector<std::pair<QString, Value>>& values) {
    if (DBTandaHapusReseting()) {
        StampChange(area, sys::Today(), sys::Time());
    } else if (values.empty()) {
        DBDeleteMark(area);
    } else {
        for (const auto& [field, value] : values) {
            VOFieldPut(area, field, value);
        }
        StampChange(area, sys::Today(), sys::Time());
    }
    return VOCommitDB(area) && VOUnlockRec(area);
}
