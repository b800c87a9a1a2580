#include "ui/browse/browser.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QTreeWidget>

#include "foundation/globals.h"
#include "ui/controls/list_box.h"
#include "ui/framework/menus.h"
#include "ui/lists/list_view.h"

namespace {

bool IsEnabled(const Control* button) {
    return button && button->IsEnable();
}

void Enable(Control* button, bool enable) {
    if (button) {
        button->Enable(enable);
    }
}

} // namespace

// Life

template <class Base>
Browser<Base>::Browser(QWidget* owner, const WindowSpec& spec) : Base(owner, spec) {
    this->Accelerator = Standard_Accelerator();
}

template <class Base>
void Browser<Base>::PostInit() {
    LVMultiSelectSet({});
    LVSingleSelectSet(0);
    Base::PostInit();
    for (Control* control : this->GetAllControls()) {
        Watch(*control);
    }
    CheckButtonStateLV();
    CheckButtonStateLB();
}

/// List views call their owner by themselves; list boxes and trees only have signals.
template <class Base>
void Browser<Base>::Watch(Control& control) {
    if (auto* box = dynamic_cast<ListBox*>(&control)) {
        QObject::connect(box, &ListBox::Changed, this, [this] {
            if (this->Shown()) {
                CheckButtonStateLB();
            }
        });
        QObject::connect(box, &ListBox::itemDoubleClicked, this, [this, box] { ListBoxClick(*box); });
    } else if (auto* tree = dynamic_cast<QTreeWidget*>(&control)) {
        QObject::connect(tree, &QTreeWidget::itemDoubleClicked, this, [this, &control] {
            if (QGuiApplication::mouseButtons() & Qt::LeftButton) {
                TreeViewMouseButtonDoubleClick(control);
            }
        });
        QObject::connect(tree, &QWidget::customContextMenuRequested, this, [this, tree, &control](QPoint at) {
            TreeViewMouseButtonDown(control, tree->itemAt(at) != nullptr);
        });
    }
}

template <class Base>
void Browser<Base>::Close() {
    oDataListBox = nullptr;
    oDataListView = nullptr;
    oButtonPilih = oButtonTambah = oButtonKoreksi = oButtonHapus = oButtonCetak = nullptr;
    Base::Close();
}

void DWBrowserE::PostInit() {
    DWBrowser::PostInit();
    ButtonReset();
}

// Rows

template <class Base>
std::optional<ListViewItem> Browser<Base>::GetLVItem() {
    if (!oDataListView || cActAlias.isEmpty()) {
        return {};
    }
    const int record = Area(cActAlias)->Record();
    if (met_in_refill_ && !met_in_refill_->contains(record)) {
        met_in_refill_->insert(record);
        return {};
    }
    return oDataListView->GetItemAttributes(oDataListView->FindValueEx(record, kRecNoKey, {.select = false}));
}

template <class Base>
bool Browser<Base>::Refill(const std::function<bool()>& walk) {
    std::vector<ListRow> shown;
    if (oDataListView) {
        shown = oDataListView->aDataLV();
        oDataListView->DeleteAll();
    }
    met_in_refill_.emplace();
    const auto done = qScopeGuard([this] { met_in_refill_.reset(); });
    const bool read = walk();
    if (this->DialogEnded()) {
        return read;
    }
    if (!read && oDataListView) {
        oDataListView->aDataLV(std::move(shown));
    }
    QString title = this->Caption();
    if (!not_read_mark_.isEmpty() && title.endsWith(not_read_mark_)) {
        title.chop(not_read_mark_.size());
    }
    not_read_mark_ = read ? QString() : " - " + kListNotRead.Text();
    this->Caption(title + not_read_mark_);
    return read;
}

template <class Base>
bool Browser<Base>::LVShowAllData(const QString& order, Control* caption, QProgressBar* bar,
                                  const ::Value& key) {
    return Refill([&] { return ::LVShowAllData(*this, cActAlias, order, caption, bar, key); });
}

template <class Base>
bool Browser<Base>::LVHapusRecord(const ::Value& extra) {
    return oDataListView && LVHapusRecord(*oDataListView, cActAlias, extra);
}

template <class Base>
bool Browser<Base>::LVHapusItem() {
    return oDataListView && LVHapusItem(*oDataListView);
}

template <class Base>
bool Browser<Base>::LBHapusRecord(const ::Value& extra) {
    return oDataListBox && LBHapusRecord(*oDataListBox, cActAlias, extra);
}

template <class Base>
bool Browser<Base>::LBHapusItem() {
    return oDataListBox && LBHapusItem(*oDataListBox);
}

// Picking

template <class Base>
void Browser<Base>::ButtonPilih() {
    if (!lPilihControlBySuperClass || cActAlias.isEmpty()) {
        return;
    }
    const std::optional<std::vector<int>> records = ChosenRecords();
    if (!records) {
        return; // kept out by another computer: nothing is picked, and the window stays
    }
    if (!records->empty()) {
        LVMultiSelectSet(*records);
        LVSingleSelectSet(records->front());
    }
    this->ButtonTutup();
}

/// Those of the checked rows, or else of the selected ones. A row whose record is gone is left out; nothing
/// where another computer keeps a row's record out and the user answered No.
template <class Base>
std::optional<std::vector<int>> Browser<Base>::ChosenRecords() {
    if (!oDataListView) {
        return std::vector<int>();
    }
    ListView& list = *oDataListView;
    const Area area = cActAlias;
    std::vector<int> records;
    const QString if_not = Tr("tidak ada yang dipilih.", "nothing is picked.");
    if (const bool any_checked = list.CheckBoxSelected() > 0; any_checked || list.SelectedCount() > 1) {
        const std::optional<std::vector<::Value>> chosen =
            list.ReturnAllSelected({.area = area, .selected_if_none = !any_checked, .if_not = if_not});
        if (!chosen) {
            return std::nullopt;
        }
        for (const ::Value& record : *chosen) {
            records.push_back(record.AsInt());
        }
        return records;
    }
    std::optional<ListViewItem> item = list.GetSelectedItem();
    if (!item && !lPilihOnSelectedItem) {
        item = list.GetItemAttributes(1);
    }
    if (item) {
        const Result<bool> on = GotoListedRecordOrAsk(area, this, item->GetValue(kRecNoKey), if_not);
        if (!on) {
            return std::nullopt;
        }
        if (*on) {
            records.push_back(area->Record());
        }
    }
    return records;
}

// Buttons

template <class Base>
void Browser<Base>::CheckButtons(const Control& list, bool has_rows, bool has_selection) {
    const bool usable = list.IsVisible() && list.IsEnable() && !DisableAll();
    Enable(oButtonTambah, usable && !DisableTambah());
    Enable(oButtonKoreksi, usable && has_selection && !DisableKoreksi());
    Enable(oButtonHapus, usable && has_selection && !DisableHapus());
    Enable(oButtonPilih, usable && lModePilih && (lPilihOnSelectedItem ? has_selection : has_rows));
    if (lCheckCetak) {
        Enable(oButtonCetak, usable && has_selection && !DisableCetak());
    }
}

template <class Base>
void Browser<Base>::CheckButtonStateLV() {
    if (oDataListView) {
        CheckButtons(*oDataListView, oDataListView->ItemCount() > 0, oDataListView->SelectedCount() > 0);
    }
}

template <class Base>
void Browser<Base>::CheckButtonStateLB() {
    if (oDataListBox) {
        CheckButtons(*oDataListBox, oDataListBox->ItemCount() > 0, oDataListBox->CurrentItemNo() > 0);
    }
}

template <class Base>
void Browser<Base>::LVItemCheck(ListView&, int) {
    if (this->Shown()) {
        CheckButtonStateLV();
    }
}

template <class Base>
void Browser<Base>::CheckLVState(ListView& list) {
    if (&list == oDataListView && !this->DialogEnded()) {
        CheckButtonStateLV();
    }
}

// Keys, menu and mouse

template <class Base>
void Browser<Base>::MenuCommand(int id, Control* source) {
    Base::MenuCommand(id, source);
    const QString list = this->symContextList;
    if (id == kLVMenu1_Tambah_Data) {
        ButtonTambah(list);
    } else if (id == kLVMenu1_Koreksi_Data) {
        ButtonKoreksi(list);
    } else if (id == kLVMenu1_Hapus_Data) {
        ButtonHapus(list);
    } else if (id == kKeyTambah && IsEnabled(oButtonTambah)) {
        ButtonTambah({});
    } else if (id == kKeyKoreksi && IsEnabled(oButtonKoreksi)) {
        ButtonKoreksi({});
    } else if (id == kKeyHapus && IsEnabled(oButtonHapus)) {
        ButtonHapus({});
    } else if (id == kKeyPilih && IsEnabled(oButtonPilih)) {
        ButtonPilih();
    }
}

template <class Base>
void Browser<Base>::GreyRecordCommands(Control& list, bool on_row) {
    auto* menu = qobject_cast<ContextMenu*>(list.ContextMenu());
    if (!menu || menu->NameSym() != kLVMenu1) {
        return;
    }
    this->symContextList = list.Name();
    menu->EnDisableItem(kLVMenu1_Tambah_Data, !DisableAll() && !DisableTambah());
    menu->EnDisableItem(kLVMenu1_Koreksi_Data, !DisableAll() && !DisableKoreksi() && on_row);
    menu->EnDisableItem(kLVMenu1_Hapus_Data, !DisableAll() && !DisableHapus() && on_row);
}

template <class Base>
void Browser<Base>::ListViewMouseButtonDown(ListView& list, int row) {
    GreyRecordCommands(list, row > 0);
}

template <class Base>
void Browser<Base>::ListBoxMouseButtonDown(Control& list, Qt::MouseButton button) {
    if (button == Qt::RightButton) {
        GreyRecordCommands(list, dynamic_cast<ListBox&>(list).CurrentItemNo() > 0);
    }
}

template <class Base>
void Browser<Base>::ListViewMouseButtonDoubleClick(ListView& list, int row, Qt::MouseButton button) {
    if (button == Qt::LeftButton && row > 0) {
        CheckDoubleClick(list);
    }
}

template <class Base>
void Browser<Base>::CheckDoubleClick(Control& list) {
    if (lModePilih) {
        ButtonPilih();
    } else if (!DisableAll() && !DisableKoreksi()) {
        ButtonKoreksi(list.Name());
    }
}

template class Browser<DialogWindow>;
template class Browser<DataWindow>;
template class Browser<BComboEditChoice>;
