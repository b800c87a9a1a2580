#pragma once

#include <QSet>

#include "ui/framework/data_window.h"
#include "ui/framework/pick_windows.h"
#include "ui/lists/confirmed_deletion.h"
#include "ui/lists/list_filling.h"
#include "ui/lists/list_owner.h"

/// The base of a window that lists the records of one table, for the user to pick (pilih), add (tambah),
/// edit (koreksi), delete (hapus) or print (cetak). It keeps the buttons in step with the list, and routes
/// the standard keys, the double click and the list's menu to the host's handlers.
///
/// The host sets the fields before PostInit; whatever it leaves null is skipped. See docs/browsing.md.
template <class Base>
class Browser : public Base, public ListOwner, public BrowseHost, public ConfirmedDeletion {
public:
    Browser(QWidget* owner, const WindowSpec& spec);

    /// The work area whose records are listed.
    QString cActAlias;
    ListBox* oDataListBox = nullptr;
    ListView* oDataListView = nullptr;
    Control* oButtonPilih = nullptr;
    Control* oButtonTambah = nullptr;
    Control* oButtonKoreksi = nullptr;
    Control* oButtonHapus = nullptr;
    Control* oButtonCetak = nullptr;
    /// Without it ButtonPilih does nothing.
    bool lPilihControlBySuperClass = false;
    /// A pick needs a selected row; otherwise the first row stands in for one.
    bool lPilihOnSelectedItem = false;

    QString ActAlias() const { return cActAlias; }
    virtual bool DisableAll() const { return lDisableAll; }
    virtual bool DisableTambah() const { return lDisableTambah; }
    virtual bool DisableKoreksi() const { return lDisableKoreksi; }
    virtual bool DisableHapus() const { return lDisableHapus; }
    virtual bool DisableCetak() const { return lDisableCetak; }

    // Rows

    bool GetData(bool /*ensure_visible*/) override { return true; }
    /// The row of the current record, if it has one.
    std::optional<ListViewItem> GetLVItem();
    /// Empties the list and fills it through GetData; the arguments are those of ::LVShowAllData. False where
    /// the records were not read whole: see Refill.
    bool LVShowAllData(const QString& order = {}, Control* caption = nullptr, QProgressBar* bar = nullptr,
                       const ::Value& key = {});

    // Commands. The host overrides ListOwner's ButtonTambah, ButtonKoreksi and ButtonHapus, which get the
    // list's name when a list runs them, and an empty one from the standard keys.

    /// Leaves the chosen record numbers in LVMultiSelectGet and LVSingleSelectGet, and closes.
    virtual void ButtonPilih();
    /// Picks in pick mode, and otherwise edits unless that is disabled.
    virtual void CheckDoubleClick(Control& list);

    // The confirmed deletions, on the data list and its table. False without such a list.

    using ConfirmedDeletion::LBHapusItem;
    using ConfirmedDeletion::LBHapusRecord;
    using ConfirmedDeletion::LVHapusItem;
    using ConfirmedDeletion::LVHapusRecord;
    bool LVHapusRecord(const ::Value& extra = {});
    bool LVHapusItem();
    bool LBHapusRecord(const ::Value& extra = {});
    bool LBHapusItem();

    // The buttons follow the lists by themselves. Call these after changing a flag.

    void CheckButtonStateLV();
    void CheckButtonStateLB();

    // Events. An override calls its base.

    void LVItemCheck(ListView& list, int row) override;
    void CheckLVState(ListView& list) override;
    void MenuCommand(int id, Control* source) override;
    void ListViewMouseButtonDown(ListView& list, int row) override;
    void ListViewMouseButtonDoubleClick(ListView& list, int row, Qt::MouseButton button) override;
    void ListBoxMouseButtonDown(Control& list, Qt::MouseButton button) override;
    virtual void ListBoxClick(Control& list) { CheckDoubleClick(list); }
    virtual void TreeViewMouseButtonDown(Control& tree, bool on_item) { GreyRecordCommands(tree, on_item); }
    /// Edits, whatever the flags and the mode say.
    virtual void TreeViewMouseButtonDoubleClick(Control& tree) { ButtonKoreksi(tree.Name()); }

protected:
    /// Forgets the last pick, and gives the buttons their first states.
    void PostInit() override;
    void Close() override;

    /// Empties the list view and runs the walk that fills it. A walk that gives false (another computer's
    /// latch kept its records out, or a move failed) gets the rows back that the list showed before, and the
    /// title says that they were not read, until a walk reads them whole.
    bool Refill(const std::function<bool()>& walk);

    bool lDisableAll = false;
    bool lDisableTambah = false, lDisableKoreksi = false, lDisableHapus = false, lDisableCetak = false;
    /// Without it the print button is left to the host.
    bool lCheckCetak = false;
    /// Pick mode: the pick button works, and a double click picks.
    bool lModePilih = false;

private:
    void Watch(Control& control);
    void CheckButtons(const Control& list, bool has_rows, bool has_selection);
    void GreyRecordCommands(Control& list, bool on_row);
    /// Nothing where another computer keeps the record out and the user answered No.
    std::optional<std::vector<int>> ChosenRecords();

    /// During a Refill, the records that GetLVItem has been asked about. No other can have a row yet, which
    /// saves searching the list for each.
    std::optional<QSet<int>> met_in_refill_;
    /// What the title ended in when the rows were not read; empty while they were.
    QString not_read_mark_;
};

extern template class Browser<DialogWindow>;
extern template class Browser<DataWindow>;
extern template class Browser<BComboEditChoice>;

using DWBrowser = Browser<DialogWindow>;
using DWDataBrowser = Browser<DataWindow>;
/// Drops down from the control that is given as its owner.
using DWBrowserPilih = Browser<BComboEditChoice>;

/// A browse dialog that is also the form of a record.
class DWBrowserE : public DWBrowser {
public:
    DWBrowserE(QWidget* owner, const WindowSpec& spec, bool new_data)
        : DWBrowser(owner, spec), lNewData(new_data) {}

    /// Whether it was opened to enter a new record.
    bool NewData() const { return lNewData; }
    int EditRecNo() const { return liEditRecNo; }
    /// Loads the form; PostInit ends with it.
    virtual void ButtonReset() {}

protected:
    void PostInit() override;

    bool lNewData;
    int liEditRecNo = 0;
};
