#pragma once

#include "data/position.h"
#include "ui/lists/list_item.h"

class Control;
class ListView;
class QProgressBar;
class Window;

// How the records of a table get into a window's list. The window mixes in one of these two.

/// A browse window. It knows its table, and greys the record commands of its list's menu itself.
class BrowseHost {
public:
    virtual ~BrowseHost() = default;
    /// Adds or refreshes the row of the current record. False, the row left as it was, where another
    /// computer's latch kept out what the row shows and the user answered No.
    virtual bool GetData(bool ensure_visible) = 0;
};

/// Any other window that shows records in a list.
class ListHost {
public:
    virtual ~ListHost() = default;
    /// Puts the current record into `item`'s row, or else into a new one.
    virtual void GetData(const Area& area, std::optional<ListViewItem> item, const Value& key) = 0;
};

/// A window other than a browse window that wants to know when a dialog it owns has saved a record.
class RecordWatcher {
public:
    virtual ~RecordWatcher() = default;
    virtual void LVUpdateOwnerBrowserOwner() = 0;
};

/// Calls the window's GetData for each record in that order (without one, in the order "ID" if the table has
/// such a field), or only for those with `key`. Handles events meanwhile, and stops when the window ends or
/// its lContinueProcess is cleared. False where a move failed (told in a box) or another computer's latch
/// kept the records, or what a row shows of them, out and the user answered No (`kListStays`): the rows
/// given so far are then not the table's, and the caller puts back what the list showed.
bool LVShowAllData(Window& window, const Area& area, const QString& order = {}, Control* caption = nullptr,
                   QProgressBar* bar = nullptr, const Value& key = {});

/// Has the window's owner show the record that the window has just saved.
void LVUpdateOwnerBrowser(Window& window);

/// Shows the current record in the list: in a new row, in `item`'s, in the one with its record number or,
/// in a list without record numbers, in the selected one.
void LVUpdate(ListHost& window, const Area& area, bool is_new, std::optional<ListViewItem> item,
              const Value& key, ListView* list);

/// Gives the item all the audit values of the current record, user IDs as names. What the table lacks (all,
/// for an empty alias) is blank. `hash_if_missing`: an unknown entry user shows "###" rather than "...".
/// False, the item not filled whole, where another computer's latch keeps the users out and the user answered
/// No (`kListStays`).
bool LVI_FillDBSecure(ListViewItem& item, const Area& area, bool hash_if_missing);
