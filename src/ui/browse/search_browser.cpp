#include "ui/browse/search_browser.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

#include "data/record_helpers.h"
#include "data/table_access.h"
#include "foundation/registry_helpers.h"
#include "foundation/user_interface.h"
#include "platform/gui/menu.h"
#include "platform/runtime/text.h"
#include "ui/controls/check_box.h"
#include "ui/controls/push_button.h"
#include "ui/controls/single_line_edit.h"
#include "ui/framework/input_filter.h"

namespace {

constexpr auto kStoredSplit = "SearchPisah";
constexpr auto kStoredDescending = "SearchDescending";
constexpr int kLastGeneration = 1001;

} // namespace

Value SearchGetValue(const Area& area, const QString& order, const Value& sought) {
    VOSetOrder(area, order);
    if (area->Eof()) {
        return {};
    }
    const Value key = area->KeyValue().ValueOr({});
    return sought.IsText() && key.IsText() ? Upper(key.AsText().left(sought.AsText().size())) : key;
}

// Life

template <class Base>
SearchBrowser<Base>::SearchBrowser(QWidget* owner, const WindowSpec& spec)
    : Browser<Base>(owner, spec), lSearchDesc(std::same_as<Base, DataWindow>) {
    this->SystemMenu().AppendItem(
        kSysMenuDescending, Tr("Pencarian dalam bentuk Descending: Z..A", "Search in Descending: Z..A)"));
    VQRegCreateKey(this->RegistryKey());
    lSearchPisah = this->RegistryGetWord(kStoredSplit, 0) != 0;
    const bool descending = VQRegGetWord(this->RegistryKey(), kStoredDescending) != 0;
    if (VQRegSuccess()) {
        lSearchDesc = descending;
        StoreDescending();
    }
}

template <class Base>
void SearchBrowser<Base>::PostInit() {
    Browser<Base>::PostInit();
    if (oButtonHentiCari) {
        oButtonHentiCari->CaptionHotKeyRight("Ctrl+F6");
        oButtonHentiCari->Disable();
    }
    if (oButtonHapusSLE) {
        oButtonHapusSLE->CaptionHotKeyRight("Ctrl+F7");
    }
}

template <class Base>
bool SearchBrowser<Base>::QueryClose() {
    ButtonHentiCari();
    return Browser<Base>::QueryClose();
}

template <class Base>
void SearchBrowser<Base>::Close() {
    oButtonHapusSLE = oButtonHentiCari = nullptr;
    oSemuaData = oSearchPisah = oSearchDesc = nullptr;
    oButtonTutup = nullptr;
    Browser<Base>::Close();
}

template <class Base>
void SearchBrowser<Base>::WaitEngineStop() requires(!std::same_as<Base, DataWindow>) {
    QCoreApplication::removePostedEvents(this);
}

// Options

template <class Base>
void SearchBrowser<Base>::ObjSearchPisah(CheckBox& box) {
    oSearchPisah = &box;
    box.Value(lSearchPisah);
}

template <class Base>
void SearchBrowser<Base>::ObjSearchDesc(CheckBox& box) {
    oSearchDesc = &box;
    box.Caption("A..Z");
    box.CaptionChecked("Z..A");
    box.CaptionUnchecked("A..Z");
    box.Value(lSearchDesc);
    box.ToolTipText(Tr("A..Z : Mencari data secara ascending...\r\nZ..A : Mencari data secara descending...",
                       "A..Z : Search Ascending...\r\nZ..A : Search Descending..."));
}

template <class Base>
void SearchBrowser<Base>::CheckSysMenuSearch() {
    lSearchDesc = !lSearchDesc;
    if (oSearchDesc) {
        oSearchDesc->Value(lSearchDesc);
    }
    StoreDescending();
}

template <class Base>
void SearchBrowser<Base>::StoreDescending() {
    this->SystemMenu().CheckItem(kSysMenuDescending, lSearchDesc);
    this->RegistryWriteWord(kStoredDescending, lSearchDesc);
}

// Events

template <class Base>
bool SearchBrowser<Base>::IsSearchField(const Control& control) const {
    return aOnlyObject.empty() || std::ranges::count(aOnlyObject, &control) > 0;
}

template <class Base>
void SearchBrowser<Base>::UncheckAllData() {
    if (oSemuaData && oSemuaData->Checked()) {
        oSemuaData->Value(false);
    }
}

template <class Base>
void SearchBrowser<Base>::EditChange(Control& edit) {
    Browser<Base>::EditChange(edit);
    if (this->DialogEnded() || !this->Shown() || !IsSearchField(edit) ||
        (lOnlyGotFocus && !edit.IsGotFocus())) {
        return;
    }
    ButtonHentiCari();
    UncheckAllData();
    const auto* field = dynamic_cast<SingleLineEdit*>(&edit);
    const bool changed = lIgnoreValueChanged || !field || field->ValueChanged;
    if (!changed || CheckEditSearch(edit)) {
        return;
    }
    // Posted, because the walk would feed the next key to a field that is still busy with this one.
    const auto search = [this, generation = wProcessID] {
        if (IsCurrent(generation)) {
            SearchSemuaData(false);
        }
    };
    QMetaObject::invokeMethod(this, search, Qt::QueuedConnection);
}

template <class Base>
void SearchBrowser<Base>::ButtonClick(Control& button) {
    Browser<Base>::ButtonClick(button);
    if (!this->Shown()) {
        return;
    }
    if (&button == oSemuaData) {
        SearchSemuaData(oSemuaData->Checked());
    } else if (&button == oSearchPisah) {
        lSearchPisah = oSearchPisah->Checked();
        this->RegistryWriteWord(kStoredSplit, lSearchPisah);
    } else if (&button == oSearchDesc) {
        CheckSysMenuSearch();
    }
}

template <class Base>
bool SearchBrowser<Base>::CheckKeyEvent(const QKeyEvent& key) {
    if (IsKey(key, Qt::Key_F6, Qt::ControlModifier)) {
        ButtonHentiCari();
    } else if (IsKey(key, Qt::Key_F7, Qt::ControlModifier)) {
        ButtonHapusSLE();
    }
    return Browser<Base>::CheckKeyEvent(key);
}

template <class Base>
void SearchBrowser<Base>::SysCommand(int id) {
    if (id == kSysMenuDescending) {
        CheckSysMenuSearch();
    }
    Browser<Base>::SysCommand(id);
}

template <class Base>
void SearchBrowser<Base>::Deactivate() {
    ButtonHentiCari();
    Browser<Base>::Deactivate();
}

// Starting and stopping

template <class Base>
void SearchBrowser<Base>::ButtonHentiCari() {
    wProcessID = wProcessID >= kLastGeneration ? 1 : wProcessID + 1;
}

template <class Base>
void SearchBrowser<Base>::SearchStateStart() {
    if (oButtonHentiCari) {
        oButtonHentiCari->Enable();
    }
}

template <class Base>
void SearchBrowser<Base>::SearchStateStop() {
    if (oButtonHentiCari && !this->DialogEnded()) {
        oButtonHentiCari->Disable();
    }
}

template <class Base>
void SearchBrowser<Base>::Search(const std::function<void()>& walk) {
    const QScopedValueRollback direction(running_descending_, std::optional(lSearchDesc));
    SearchStateStart();
    this->Refill([&] {
        const QScopedValueRollback not_read(not_read_, false);
        walk();
        return !not_read_;
    });
    SearchStateStop();
}

template <class Base>
void SearchBrowser<Base>::DataSearch(int mode, const ::Value& extra) {
    ButtonHentiCari();
    if (this->DialogEnded() || !DataSearchPreCheck()) {
        return;
    }
    Search([&] {
        if (mode == kSearchAll) {
            DataSearchAll(wProcessID);
        } else if (mode != kSearchNothing) {
            DataSearchEx(mode, extra, wProcessID);
        }
    });
}

template <class Base>
void SearchBrowser<Base>::ButtonHapusSLE() {
    for (Control* control : this->GetAllControls()) {
        if (!dynamic_cast<QLineEdit*>(control) || !IsSearchField(*control)) {
            continue;
        }
        if (const ::Value value = control->Value(); !value.IsNil() && !value.IsLogic()) {
            control->Value(::Value::Blank(value.Kind()));
        }
    }
    DataSearch(kSearchByFields);
}

template <class Base>
void SearchBrowser<Base>::ButtonCariTanggal() {
    if (this->DialogEnded() || !oTanggal1 || !oTanggal2) {
        return;
    }
    ButtonHentiCari();
    UncheckAllData();
    Search([this, generation = wProcessID] {
        const Date first = oTanggal1->Value().AsDate(), last = oTanggal2->Value().AsDate();
        const int days = first.IsEmpty() || last.IsEmpty() ? 0 : last - first + 1;
        for (int passed = 0; passed < days && IsCurrent(generation); ++passed) {
            ButtonCariTanggalEx(IsDescending() ? last - passed : first + passed, generation);
        }
    });
}

// The walks

template <class Base>
struct SearchBrowser<Base>::Walk {
    Area area;
    QString order;
    quint16 generation;
    std::function<void()> visit;
    bool handles_events = true;
};

template <class Base>
void SearchBrowser<Base>::ListRecord() {
    if (DataSearchGetDataPre()) {
        this->GetData(false);
    }
}

template <class Base>
bool SearchBrowser<Base>::Moved(bool move) {
    if (move)
        return true;
    not_read_ = true;
    ButtonHentiCari(); // and so every walk of this search ends
    return false;
}

/// Visits the current record and those after it, for as long as they match.
template <class Base>
void SearchBrowser<Base>::WalkOn(const Walk& walk, const std::function<bool()>& matches) {
    const Area& area = walk.area;
    const int step = IsDescending() ? -1 : 1;
    while (IsCurrent(walk.generation) && !area->Eof() && !area->Bof() && matches()) {
        // An event and a nested walk may both move the area, or end this search.
        const auto resume = [&, record = area->Record()] {
            return IsCurrent(walk.generation) && VOSetOrder(area, walk.order) &&
                   Moved(bool(GotoOrAsk(area, record, kListStays.Text())));
        };
        if (walk.handles_events) {
            PumpEvents();
        }
        if (!resume()) {
            return;
        }
        walk.visit();
        if (!resume() || !Moved(bool(SkipOrAsk(area, kListStays.Text(), step)))) {
            return;
        }
    }
}

template <class Base>
bool SearchBrowser<Base>::WalkMatches(const Walk& walk, ::Value sought) {
    if (!IsCurrent(walk.generation)) {
        return false;
    }
    if (sought.IsText()) {
        sought = RTrim(Upper(sought.AsText()));
    }
    VOSetOrder(walk.area, walk.order);
    if (!Moved(
            bool(SeekOrAsk(walk.area, sought, kListStays.Text(), sought.IsText(), false, IsDescending())))) {
        return true;
    }
    WalkOn(walk, [&] { return SearchGetValue(walk.area, walk.order, sought) == sought; });
    return true;
}

template <class Base>
bool SearchBrowser<Base>::DataSearch1(const Area& area, const QString& order, const ::Value& sought,
                                      quint16 generation) {
    return WalkMatches({area, order, generation, [this] { ListRecord(); }}, sought);
}

template <class Base>
bool SearchBrowser<Base>::DataSearch2(const Area& area, const QString& order, const QString& link,
                                      const Area& area2, const QString& order2, const ::Value& sought,
                                      quint16 generation) {
    const auto follow_link = [&] { DataSearch1(area2, order2, VOFieldGet(area, link), generation); };
    return WalkMatches({area, order, generation, follow_link}, sought);
}

template <class Base>
bool SearchBrowser<Base>::DataSearch3(const Area& area, const QString& order, const QString& link,
                                      const Area& area2, const QString& order2, const QString& link2,
                                      const Area& area3, const QString& order3, const ::Value& sought,
                                      quint16 generation) {
    const auto follow_second_link = [&] {
        if (area3.Alias().isEmpty()) {
            ListRecord();
        } else {
            DataSearch1(area3, order3, VOFieldGet(area2, link2), generation);
        }
    };
    const auto follow_link = [&] {
        WalkMatches({area2, order2, generation, follow_second_link}, VOFieldGet(area, link));
    };
    return WalkMatches({area, order, generation, follow_link, false}, sought);
}

template <class Base>
void SearchBrowser<Base>::DataSearchAll(quint16 generation) {
    const Area area = this->cActAlias;
    VOSetOrder(area, cSearchAllOrder);
    const QString if_not = kListStays.Text();
    if (Moved(bool(IsDescending() ? GoBottomOrAsk(area, if_not) : GoTopOrAsk(area, if_not)))) {
        WalkOn({area, cSearchAllOrder, generation, [this] { ListRecord(); }}, [] { return true; });
    }
}

template <class Base>
void SearchBrowser<Base>::ButtonCariTanggalEx(Date day, quint16 generation) {
    if (this->cActAlias.isEmpty()) {
        return;
    }
    const Area area = this->cActAlias;
    VOSetOrder(area, cSearchTglOrder);
    if (!Moved(bool(SeekOrAsk(area, day, kListStays.Text(), false, false, IsDescending())))) {
        return;
    }
    WalkOn({area, cSearchTglOrder, generation, [this] { ListRecord(); }},
           [&] { return area.Day(cSearchTglOrder) == day; });
}

template class SearchBrowser<DialogWindow>;
template class SearchBrowser<DataWindow>;
template class SearchBrowser<BComboEditChoice>;
