#pragma once

#include <functional>
#include <optional>

#include "data/area.h"
#include "ui/lists/list_item.h"

class Control;
class ListBox;
class ListView;

/// The mix-in with which a window deletes (hapus) the selected entries of a list after one question. Each
/// flow returns the answer. It calls its Pre hook, then its Do step for each entry from the bottom up, and
/// then its Ex hook. An entry leaves the list when its step returns true; no flow deletes a record by itself.
///
/// A list view's row that is protected by kLVNotAllowDelete stays and is reported. One whose record number
/// is kNoRecord leaves without a step.
class ConfirmedDeletion {
public:
    static constexpr int kNoRecord = -1;

    virtual ~ConfirmedDeletion() = default;

    /// `extra` is handed on to the step and its hook.
    bool LVHapusRecord(ListView& list, const Area& area, const Value& extra = {});
    bool LVHapusItem(ListView& list);
    /// An entry's value is its record number.
    bool LBHapusRecord(ListBox& list, const Area& area, const Value& extra = {});
    bool LBHapusItem(ListBox& list);

    /// What LVMulaiHapus asks about: a list view's row, or else a list box's entry, where 0 is the current
    /// one.
    struct Entry {
        const ListViewItem* item = nullptr;
        int number = 0;
    };
    using Check = std::function<bool(const Entry&)>;

    /// Mulai: begin. The flow for either kind of list, without Pre and Ex hooks. Unless `items_only`, the
    /// records are deleted by DBTandaHapus. An entry that `check` refuses stays.
    bool LVMulaiHapus(Control& list, const Area& area, std::optional<bool> items_only = {},
                      const Value& extra = {}, const Check& check = {});
    bool LVHapus(const Area& area, const ListViewItem& item, const Value& extra);
    bool LBHapus(const Area& area, table::RecNo record, const Value& extra);

    /// Tanda: mark. Soft-deletes the current record, which the caller has locked; or, given values, writes
    /// them and stamps the change. Then it commits and unlocks.
    bool DBTandaHapusEx(const Area& area, const std::vector<std::pair<QString, Value>>& values = {});

protected:
    // The Do steps of the record flows move the area to the entry's record, where DoEx deletes it.

    virtual void LVHapusRecordPre() {}
    virtual bool LVHapusRecordDo(const Area& area, const ListViewItem& item, const Value& extra);
    virtual bool LVHapusRecordDoEx(const Area&, const Value& /*extra*/) { return true; }
    virtual void LVHapusRecordEx() {}

    virtual void LVHapusItemPre(ListView&) {}
    virtual bool LVHapusItemDo(const ListViewItem& item, ListView& list) {
        return LVHapusItemDoEx(item, list);
    }
    virtual bool LVHapusItemDoEx(const ListViewItem&, ListView&) { return true; }
    virtual void LVHapusItemEx(ListView&) {}

    virtual void LBHapusRecordPre() {}
    virtual bool LBHapusRecordDo(ListBox& list, const Area& area, int entry, const Value& extra);
    virtual bool LBHapusRecordDoEx(const Area&, const Value& /*extra*/) { return true; }
    virtual void LBHapusRecordEx() {}

    virtual void LBHapusItemPre() {}
    virtual bool LBHapusItemDo(int entry) { return entry != 0 && LBHapusItemDoEx(entry); }
    virtual bool LBHapusItemDoEx(int /*entry*/) { return true; }
    virtual void LBHapusItemEx() {}

    /// Deletes the current record for LVMulaiHapus. A window without one deletes nothing.
    virtual bool DBTandaHapus(const Area&, const Value& /*extra*/) { return false; }
    /// True makes DBTandaHapusEx write nothing but the change stamps.
    virtual bool DBTandaHapusReseting() { return false; }

private:
    QObject* AsOwner();
};
