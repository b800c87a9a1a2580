#include "ui/browse/search_field.h"

#include <QKeyEvent>

#include "platform/runtime/text.h"
#include "ui/lists/list_view.h"

namespace {

constexpr QColor kHighlightText(0, 0, 0), kHighlightBackground(128, 128, 255);

struct MoveKey {
    Qt::Key key;
    Highlight (*move)(ListView&, const Highlight&);
    bool moves_caret_too = false;
};

constexpr MoveKey kMoveKeys[] = {
    {Qt::Key_Down, LVNextRecord},       {Qt::Key_Up, LVPreviousRecord},
    {Qt::Key_Home, LVHomeRecord, true}, {Qt::Key_End, LVEndRecord, true},
    {Qt::Key_PageUp, LVScrollUpRecord}, {Qt::Key_PageDown, LVScrollDownRecord},
};

void Paint(ListView& list, ListViewItem& row, const QColor& text, const QColor& background) {
    row.SetValue(ColorNumber(text), kLVItemTextColor);
    row.SetValue(ColorNumber(background), kLVItemBkColor);
    list.SetItemAttributes(row);
}

Highlight MoveTo(ListView& list, int row, const Highlight& current) {
    return LVRecordSelect(list, list.GetItemAttributes(row), current);
}

int RowOf(const Highlight& current, int if_none) {
    return current ? current->ItemIndex : if_none;
}

} // namespace

// The highlight

Highlight LVRecordSelect(ListView& list, Highlight row, const Highlight& old) {
    if (!row) {
        return old;
    }
    // Read again: the row may have changed since it was highlighted.
    if (Highlight left = list.GetItemAttributes(RowOf(old, 0))) {
        Paint(list, *left, {}, {});
    }
    Paint(list, *row, kHighlightText, kHighlightBackground);
    list.EnsureVisible(row->ItemIndex);
    return row;
}

Highlight LVNextRecord(ListView& list, const Highlight& current) {
    return MoveTo(list, RowOf(current, 0) + 1, current);
}

Highlight LVPreviousRecord(ListView& list, const Highlight& current) {
    return MoveTo(list, RowOf(current, list.ItemCount() + 1) - 1, current);
}

Highlight LVHomeRecord(ListView& list, const Highlight& current) {
    return MoveTo(list, 1, current);
}

Highlight LVEndRecord(ListView& list, const Highlight& current) {
    return MoveTo(list, list.ItemCount(), current);
}

Highlight LVScrollUpRecord(ListView& list, const Highlight& current) {
    return MoveTo(list, std::max(RowOf(current, list.ItemCount()) - list.ItemsPerPage(), 1), current);
}

Highlight LVScrollDownRecord(ListView& list, const Highlight& current) {
    return MoveTo(list, std::min(RowOf(current, 0) + list.ItemsPerPage(), list.ItemCount()), current);
}

// The list

void WinCari::LVSetSelectedItem() {
    if (oLVILast && oDataListView) {
        oDataListView->clearSelection();
        oLVILast->Selected = true;
        oDataListView->SetItemAttributes(*oLVILast);
    }
}

void WinCari::LVEvent(ListView& list, ListEvent event, const ListViewItem*, const ListViewItem*) {
    if (!DialogEnded() && &list == oDataListView && event == ListEvent::LVDeleteAll) {
        oLVILast.reset();
    }
}

// The field

void SLECariSearch::SearchOpen() {
    if (lSearchOpen || !oWinCari) {
        return;
    }
    lSearchOpen = true;
    if (!IsOnNewData() && oWinCari->oKeyF11Text) {
        oWinCari->oKeyF11Text->Hide();
    }
    oWinCari->Show();
}

void SLECariSearch::SearchHide() {
    lStartTyping = lSearchOpen = false;
    if (oWinCari) {
        oWinCari->ButtonHentiCari();
        oWinCari->hide();
    }
}

void SLECariSearch::SetPosition() {
    if (oWinCari) {
        oWinCari->SetPosToControl();
    }
}

void SLECariSearch::Destroy() {
    if (oWinCari) {
        oWinCari->ButtonHentiCari();
        oWinCari->EndDialog();
        oWinCari = nullptr;
    }
    SingleLineEdit::Destroy();
}

void SLECariSearch::FocusChange(bool got_focus) {
    lStartTyping = false;
    SingleLineEdit::FocusChange(got_focus);
    if (!got_focus) {
        SearchHide();
    }
}

void SLECariSearch::MEvent_EditChange() {
    SingleLineEdit::MEvent_EditChange();
    if (lStartTyping) {
        CurrentTextEx().trimmed().isEmpty() ? SearchHide() : SearchOpen();
    }
}

bool SLECariSearch::Dispatch(const QKeyEvent& key) {
    if (TakesInput()) {
        const bool plain = !(key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
        if (plain && lSearchOpen && DispatchListKey(key.key())) {
            return true;
        }
        if (!key.text().isEmpty() && key.key() != Qt::Key_Delete) {
            lStartTyping = true;
        }
    }
    return SingleLineEdit::Dispatch(key);
}

bool SLECariSearch::DispatchListKey(int key) {
    if (key == Qt::Key_F2 && lKeyF2) {
        SelectKoreksi();
        return true;
    }
    if (key == Qt::Key_F11 && lKeyF11 && IsOnNewData()) {
        SelectCopy();
        return true;
    }
    const MoveKey* found = std::ranges::find(kMoveKeys, key, &MoveKey::key);
    if (found == std::end(kMoveKeys) || !FoundRows()) {
        return false;
    }
    oWinCari->oLVILast = found->move(*FoundRows(), oWinCari->oLVILast);
    oWinCari->LVSetSelectedItem();
    return !found->moves_caret_too;
}

// Taking a row over

bool SLECariSearch::IsOnNewData() const {
    const auto* form = dynamic_cast<SearchFieldOwner*>(Owner());
    return form && form->NewData();
}

std::optional<ListViewItem> SLECariSearch::RowToTake() const {
    return TakesInput() && FoundRows() ? FoundRows()->GetSelectedItem() : std::nullopt;
}

void SLECariSearch::SelectAmbil(const QString& column) {
    if (const auto row = RowToTake()) {
        SearchHide();
        const ::Value value = row->GetValue(column);
        Value(value.IsText() ? RTrim(value.AsText()) : value);
        Owner()->GoToNextControl();
    }
}

void SLECariSearch::HandToForm(void (SearchFieldOwner::*take)(int)) {
    auto* form = dynamic_cast<SearchFieldOwner*>(Owner());
    if (const auto row = RowToTake(); row && form) {
        SearchHide();
        (form->*take)(row->GetValue(kRecNoKey).AsInt());
    }
}

void SLECariSearch::SelectKoreksi() {
    HandToForm(&SearchFieldOwner::SelectKoreksi);
}

void SLECariSearch::SelectCopy() {
    HandToForm(&SearchFieldOwner::SelectCopy);
}
