#pragma once

#include "ui/browse/browser.h"

class CheckBox;
class PushButtonBitmap;

/// The modes of DataSearch that the window uses itself. A host may add others.
enum SearchMode { kSearchNothing = 0, kSearchByFields = 998, kSearchAll = 999 };

/// The system menu's item for the descending option.
inline constexpr int kSysMenuDescending = 8889;

/// Makes the order control, and returns the current record's key as it compares with `sought`: for a text,
/// as many of its first characters, in capitals. Nil at the end of file.
Value SearchGetValue(const Area& area, const QString& order, const Value& sought);

/// A browse window that searches (cari) while the user types, by walking a table along an index.
///
/// A walk handles events after each record, so anything can happen in the middle of one. It goes on only
/// while wProcessID is still the `generation` that it was started with; a newer search, the stop command,
/// leaving the window and closing it all advance that number.
template <class Base>
class SearchBrowser : public Browser<Base> {
public:
    SearchBrowser(QWidget* owner, const WindowSpec& spec);

    /// The fields with the first and the last day (tanggal) of a date search.
    Control* oTanggal1 = nullptr;
    Control* oTanggal2 = nullptr;
    PushButtonBitmap* oButtonHapusSLE = nullptr;  ///< clears the fields
    PushButtonBitmap* oButtonHentiCari = nullptr; ///< stops (henti) the search
    CheckBox* oSemuaData = nullptr;               ///< lists all (semua) records
    Control* oButtonTutup = nullptr;
    /// The split (pisah) search. The window only shows and stores it; its meaning is up to the host.
    bool lSearchPisah = false;
    bool lSearchDesc = false;
    quint16 wProcessID = 0;
    QString cSearchAllOrder = "ID";
    /// The order of the date search, and the name of its field.
    QString cSearchTglOrder;
    /// An edit starts a search even when the field says that its value is the same.
    bool lIgnoreValueChanged = false;

    /// Once any has been added, only those fields start a search and are cleared.
    void AddOnlyObject(const Control& field) { aOnlyObject.push_back(&field); }
    /// Only the field that has the focus starts a search.
    void OnlyGotFocus(bool only) { lOnlyGotFocus = only; }
    /// Give the check boxes of the two options.
    void ObjSearchPisah(CheckBox& box);
    void ObjSearchDesc(CheckBox& box);

    // Commands

    /// Empties the list and fills it by DataSearchAll or by the host's DataSearchEx.
    void DataSearch(int mode, const ::Value& extra = {});
    void SearchSemuaData(bool all) { DataSearch(all ? kSearchAll : kSearchByFields); }
    /// Lists the days between the two date fields; none while either is empty.
    void ButtonCariTanggal();
    void ButtonHentiCari();
    void ButtonHapusSLE();
    /// Toggles and stores the descending option, for the next search.
    void CheckSysMenuSearch();
    /// Drops the events that have been posted to the window.
    void WaitEngineStop() requires(!std::same_as<Base, DataWindow>);

    // The walks. A text matches the keys that begin with it, and its case and trailing blanks do not count;
    // any other value must be the whole key. False when the generation was over before the walk began.
    // Where another computer's latch keeps a read out and the user answers No, or a move fails, the search
    // ends there, and the list gets back the rows that it showed, marked as not read (see Refill).

    virtual bool DataSearch1(const Area& area, const QString& order, const ::Value& sought,
                             quint16 generation);
    /// Lists the records of the second table whose key is the `link` field of a match in the first.
    virtual bool DataSearch2(const Area& area, const QString& order, const QString& link, const Area& area2,
                             const QString& order2, const ::Value& sought, quint16 generation);
    /// The same through a third table; with an empty alias for that, the second one's records are listed.
    virtual bool DataSearch3(const Area& area, const QString& order, const QString& link, const Area& area2,
                             const QString& order2, const QString& link2, const Area& area3,
                             const QString& order3, const ::Value& sought, quint16 generation);
    virtual void DataSearchAll(quint16 generation);
    virtual void ButtonCariTanggalEx(Date day, quint16 generation);

    void EditChange(Control& edit) override;
    void ButtonClick(Control& button) override;
    bool CheckKeyEvent(const QKeyEvent& key) override;

protected:
    /// Runs the host's search, as a rule one of the walks with the value of its field.
    virtual void DataSearchEx(int mode, const ::Value& extra, quint16 generation) = 0;
    /// True when the host has dealt with the field's change itself, and no search is to start.
    virtual bool CheckEditSearch(Control& edit) = 0;
    /// False cancels a DataSearch before the list is emptied.
    virtual bool DataSearchPreCheck() { return true; }
    /// False leaves the current record out.
    virtual bool DataSearchGetDataPre() { return true; }
    virtual void SearchStateStart();
    virtual void SearchStateStop();

    void PostInit() override;
    bool QueryClose() override;
    void Close() override;
    void Deactivate() override;
    void SysCommand(int id) override;

private:
    struct Walk;

    bool IsCurrent(quint16 generation) const { return !this->DialogEnded() && wProcessID == generation; }
    bool IsDescending() const { return running_descending_.value_or(lSearchDesc); }
    bool IsSearchField(const Control& control) const;
    void UncheckAllData();
    void StoreDescending();
    void Search(const std::function<void()>& walk);
    void ListRecord();
    void WalkOn(const Walk& walk, const std::function<bool()>& matches);
    /// Whether the move went; if not, the search ends as not read.
    bool Moved(bool move);
    bool WalkMatches(const Walk& walk, ::Value sought);

    CheckBox* oSearchPisah = nullptr;
    CheckBox* oSearchDesc = nullptr;
    std::vector<const Control*> aOnlyObject;
    bool lOnlyGotFocus = false;
    /// The direction that the running search began with.
    std::optional<bool> running_descending_;
    /// Whether the running search has ended on a read that was refused or failed.
    bool not_read_ = false;
};

extern template class SearchBrowser<DialogWindow>;
extern template class SearchBrowser<DataWindow>;
extern template class SearchBrowser<BComboEditChoice>;

using DWBrowserSearch = SearchBrowser<DialogWindow>;
using DWBrowserSearchPilih = SearchBrowser<BComboEditChoice>;
/// Descends until the user chooses otherwise.
using DWDataSearch = SearchBrowser<DataWindow>;
