#pragma once

// An entry field that shows what it finds (cari) in a list below it, while it keeps the focus.

#include "ui/browse/search_browser.h"
#include "ui/controls/single_line_edit.h"

/// The highlighted row of a list, if any. The highlight shows in a list that has AddLVColorColumn.
using Highlight = std::optional<ListViewItem>;

/// Moves the highlight from `old` to `row`, and scrolls to it. Returns where it is now: `old`, given no row.
Highlight LVRecordSelect(ListView& list, Highlight row, const Highlight& old);

// Each moves the highlight and returns where it is now. None wraps around.
Highlight LVNextRecord(ListView& list, const Highlight& current);
Highlight LVPreviousRecord(ListView& list, const Highlight& current);
Highlight LVHomeRecord(ListView& list, const Highlight& current);
Highlight LVEndRecord(ListView& list, const Highlight& current);
Highlight LVScrollUpRecord(ListView& list, const Highlight& current);
Highlight LVScrollDownRecord(ListView& list, const Highlight& current);

/// The base of a search field's list. It never takes the focus, and is only hidden between searches.
class WinCari : public DWBrowserSearchPilih {
public:
    WinCari(QWidget* field, const WindowSpec& spec) : DWBrowserSearchPilih(field, spec) { lWinCari = true; }

    Highlight oLVILast;
    /// A hint for F11, hidden when the form is not on a new record.
    Control* oKeyF11Text = nullptr;

    /// Makes the highlighted row the selected one.
    void LVSetSelectedItem();
    void LVEvent(ListView& list, ListEvent event, const ListViewItem* item, const ListViewItem* old) override;
};

/// Mixed into a form that has search fields.
class SearchFieldOwner {
public:
    /// Whether the form is entering a new record.
    virtual bool NewData() const = 0;
    /// F2: edit the record.
    virtual void SelectKoreksi(int /*record*/) {}
    /// F11: start from a copy of it.
    virtual void SelectCopy(int /*record*/) {}

protected:
    ~SearchFieldOwner() = default;
};

/// Typing opens its list, and the cursor keys then move through that. The form makes the WinCari, and has
/// it search when the field's text changes.
class SLECariSearch : public SingleLineEdit {
public:
    using SingleLineEdit::SingleLineEdit;

    QPointer<WinCari> oWinCari;
    bool lSearchOpen = false;
    bool lKeyF2 = true, lKeyF11 = true;
    /// Only once the user has typed does a change of the text open or close the list.
    bool lStartTyping = false;

    void SearchOpen();
    /// Also stops a running search.
    void SearchHide();
    /// Puts the list under the field again.
    void SetPosition();
    QString CurrentTextEx() const { return CurrentText(); }

    // These hide the list. They do nothing without a selected row, or while the field cannot be edited.

    /// Takes (ambil) the row's value of that column, and moves on to the next control.
    void SelectAmbil(const QString& column);
    void SelectKoreksi();
    void SelectCopy();

    bool TrapCursorKey() const override { return !lSearchOpen; }
    void MEvent_EditChange() override;
    void Destroy() override;

protected:
    bool Dispatch(const QKeyEvent& key) override;
    void FocusChange(bool got_focus) override;

    bool IsOnNewData() const;
    /// The list's selected row, if the field may take it over.
    std::optional<ListViewItem> RowToTake() const;

private:
    bool TakesInput() const { return !ReadOnly() && IsEnable(); }
    ListView* FoundRows() const { return oWinCari ? oWinCari->oDataListView : nullptr; }
    bool DispatchListKey(int key);
    void HandToForm(void (SearchFieldOwner::*take)(int));
};

/// On a new record, Enter runs the command given to Add, which as a rule calls SelectAmbil.
class SLECariSearch2 : public SLECariSearch {
public:
    using SLECariSearch::SLECariSearch;

    bool EnterToSelect() const { return lSearchOpen && IsOnNewData() && RowToTake(); }
    bool SelectOnEnter() override { return EnterToSelect() && RunCommand(); }
};
