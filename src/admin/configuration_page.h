#pragma once

#include <array>

#include "ui/controls/check_box.h"
#include "ui/controls/multi_line_edit.h"
#include "ui/controls/push_button.h"
#include "ui/controls/ready_combos.h"
#include "ui/controls/typed_fields.h"
#include "ui/framework/dialog_window.h"

/// The base of a page of the configuration dialog.
class WinSistemKonfigurasiPage : public DialogWindow {
public:
    using DialogWindow::DialogWindow;

    bool IsOwnerShown() const { return Owner() && Owner()->Shown(); }
};

/// The page with every setting. M_KONTRO is open, and stands on its record.
class WinSistemKonfigurasi1 : public WinSistemKonfigurasiPage {
public:
    /// `need_restart` is called by a save that changes something which the program reads at its start.
    WinSistemKonfigurasi1(QWidget* owner, std::function<void()> need_restart);

    void DataLoad();
    /// Whether each shortcut has two different currencies. Says so if not.
    bool IsValidEntry();
    /// Whether an amount shown with the separators reads back as that amount. Says so if not.
    bool AreSeparatorsValid();
    /// Whether the record, read again, still holds what the page read of it: where another computer saved
    /// the settings meanwhile, a save would put back what it replaced.
    bool IsAsLoaded() const { return SavedFields() == as_loaded_; }
    /// Writes the record, which the caller has locked. The caller commits.
    void DataSimpan();
    /// Chooses the printer that the drawer hangs on. Cancelling leaves the drawer without one.
    void ButtonPrinter();

    void Event_EditChange(Control& edit) override;

    SingleLineEdit& oDCNama = Add<SingleLineEdit>({"Nama", {50, 10, 190, 12}});
    MultiLineEdit& oDCAlamat = Add<MultiLineEdit>({"Alamat", {50, 24, 190, 62}});
    SLENPWP& oDCNPWP = Add<SLENPWP>({"NPWP", {50, 88, 100, 12}});
    ComboBox& oDCBahasa = Add<ComboBox>({"Bahasa", {50, 102, 100, 13}}); ///< the language

    CheckBox& oDCTouchScreen = Add<CheckBox>({"TouchScreen", {250, 10, 200, 12}, "Touch Screen"});
    CheckBox& oDCKursTipe2 = Add<CheckBox>(
        {"KursTipe2",
         {250, 22, 200, 12},
         {"MU Asing >> MU Asing: Beli kemudian Jual …", "Other CUR >> Other CUR: Buy than Sell …"}});
    CheckBox& oDCTanyaCetak =
        Add<CheckBox>({"TanyaCetak",
                       {250, 34, 200, 12},
                       {"Tanya Saat Cetak Nota Transaksi", "Ask When To Print Transaction Receipt"}});
    CheckBox& oDCKursBoardExtended =
        Add<CheckBox>({"KursBoardExtended",
                       {250, 46, 200, 12},
                       {"Kurs Board tampil pada extended monitor", "Rate Board show in extended monitor"}});
    CheckBox& oDCNonExtended =
        Add<CheckBox>({"NonExtended",
                       {250, 58, 200, 12},
                       {"Non-aktif penggunaan extended monitor", "Disable using extended monitor"}});
    SingleLineEdit& oDCKursBoard =
        Add<SingleLineEdit>({"KursBoard", {372, 74, 50, 12}, {}, {.alignment = Qt::AlignRight}});
    SingleLineEdit& oDCAutoDelete =
        Add<SingleLineEdit>({"AutoDelete", {372, 88, 50, 12}, {}, {.alignment = Qt::AlignRight}});
    /// The separators (pembatas) of thousands and of decimals.
    SingleLineEdit& oDCPembatasRibuan = Add<SingleLineEdit>({"PembatasRibuan", {334, 102, 16, 12}});
    SingleLineEdit& oDCPembatasDesimal = Add<SingleLineEdit>({"PembatasDesimal", {406, 102, 16, 12}});

    PushButton& oCCButtonPrinter =
        Add<PushButton>({"ButtonPrinter", {10, 148, 230, 20}}, &WinSistemKonfigurasi1::ButtonPrinter);
    /// The bytes of the command that opens the drawer.
    std::array<SLEHexadecimal*, 8> oDCOpenDrawer{};
    /// For each shortcut key, the currency received and the one paid.
    std::array<std::array<CBMataUang*, 2>, 6> oDCShortcutMU{};

    QString cPrinterName;

private:
    /// A control that shows a field of the record as it is.
    struct Setting {
        QString field;
        Control* control;
        bool needs_restart = false;
        Value shown = {}; ///< what the control made of the stored value
    };

    void AddLabels();
    void AddShortcut(int row);
    void ShowPrinter(const QString& name);
    /// Shows the byte of that number, from 1, or nothing when the command is shorter.
    static void AssignASCII(SLEHexadecimal& field, const QString& command, int number);
    /// A byte can be entered only behind complete ones.
    void CheckState();
    QString DrawerCommand() const;
    /// What the record holds of the fields that a save writes. The stamps and what other work writes behind
    /// the window (the active day, the last day cleared) are not among them.
    QStringList SavedFields() const;

    std::vector<Setting> settings_;
    QStringList as_loaded_;
    std::function<void()> need_restart_;
};
