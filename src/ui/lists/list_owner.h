#pragma once

#include "ui/lists/list_item.h"

class ListView;

enum class ListEvent { None, LVInsert, LVUpdate, LVDelete, LVDeleteAll, LVGotFocus, LVLostFocus };

/// The hooks of a window that wants to hear from its lists:
/// `class WinUsers : public DialogWindow, public ListOwner`. Rows count from 1.
class ListOwner {
public:
    virtual ~ListOwner() = default;

    /// An insertion and a deletion come before the list changes, an update after, with the old item too.
    virtual void LVEvent(ListView&, ListEvent, const ListViewItem* /*item*/, const ListViewItem* /*old*/) {}
    /// A check mark has changed or a checked row is going. Row 0 with LVDeleteAll: the list has become empty.
    virtual void LVItemStateCheck(ListView&, int /*row*/, int /*state*/, ListEvent) {}

    // Posted after a change, so that a whole fill is reported once; the first three also at once when the
    // list is enabled or disabled.

    /// The first selected row has changed; 0 is none.
    virtual void LVItemCheck(ListView&, int /*row*/) {}
    /// After LVItemCheck, and when the number of selected rows has changed.
    virtual void LVItemCheck2(ListView&) {}
    /// These two: the list has become empty, or has ceased to be.
    virtual void CheckLVState(ListView&) {}
    virtual void CheckButtonState(ListView&) {}

    // The keys, with the list's name: Alt+Insert adds (tambah), Insert inserts, Backspace edits (koreksi)
    // and Delete deletes (hapus). Both hooks of a pair are called.

    virtual void ButtonTambah(const QString& /*list*/) {}
    virtual void BtnTambah(const QString& /*list*/) {}
    virtual void ButtonInsert(const QString& /*list*/) {}
    virtual void BtnInsert(const QString& /*list*/) {}
    virtual void ButtonKoreksi(const QString& /*list*/) {}
    virtual void BtnKoreksi(const QString& /*list*/) {}
    virtual void ButtonHapus(const QString& /*list*/) {}
    virtual void BtnHapus(const QString& /*list*/) {}
    /// Ctrl+C; false leaves the key to the list.
    virtual bool LVCopyClipboard(ListView&) { return false; }

    // The mouse. The row is 0 beside the rows.

    /// The context menu is about to open: the moment to grey its items.
    virtual void ListViewMouseButtonDown(ListView&, int /*row*/) {}
    virtual void ListViewMouseButtonDoubleClick(ListView&, int /*row*/, Qt::MouseButton) {}
};
