#pragma once

#include "data/user_accounts.h"
#include "ui/controls/check_box.h"
#include "ui/controls/command_buttons.h"
#include "ui/controls/fixed_text.h"
#include "ui/controls/single_line_edit.h"
#include "ui/framework/small_windows.h"

// The dialogs that write a user. Whoever opens one on an existing user makes that record of M_SECURI the
// current one, and holds no lock of it meanwhile: that lock is the user's login lock too.

/// The check box of one right.
class CBSecurityOption : public CheckBox {
public:
    CBSecurityOption(QWidget* parent, const RightOption& option)
        : CheckBox(parent), wSecurityPos(int(option.right)), option_(option) {}

    void ShowRight(const QString& rights);
    /// `rights` with this box's flag.
    QString AddTo(const QString& rights) const;

    const int wSecurityPos;

private:
    const RightOption& option_;
};

/// Changes a user's names and rights, or adds one new user after another.
class WinSecurityE : public DWEdit {
public:
    WinSecurityE(QWidget* owner, bool new_data);

    void ButtonReset() override;
    void ButtonSimpan();

    /// Called when the logged-in user has been saved, with his record current.
    std::function<void()> refreshUserLogin = [] {};

private:
    CBSecurityOption& AddRight(Right right, const gui::Place& place);
    /// Under the names; the indented ones stand under a heading.
    static gui::Place Row(int row, bool indented = false);

    std::vector<CBSecurityOption*> right_boxes_;
    Credentials credentials_;
    /// What the window shows of an existing user as it was read: his record, locked only to save, may
    /// have been changed on another computer meanwhile.
    QStringList as_opened_;

public:
    FixedText& oDCUserText = Add<FixedText>({"UserText", {10, 24, 34, 12}, "User :"});
    FixedText& oDCPemilikText = Add<FixedText>({"PemilikText", {10, 38, 34, 12}, {"Pemilik :", "Owner :"}});
    FixedText& oDCDataMaintain =
        Add<FixedText>({"DataMaintain", Row(1), "Data Maintain", {gui::Bold("Microsoft Sans Serif", 8)}});
    SingleLineEdit& oDCID = Add<SingleLineEdit>({"ID", {45, 10, 26, 12}, {}, {.alignment = Qt::AlignRight}});
    SingleLineEdit& oDCUser = Add<SingleLineEdit>({"User", {45, 24, 70, 12}});
    SingleLineEdit& oDCPemilik = Add<SingleLineEdit>({"Pemilik", {45, 38, 228, 12}});

    CBSecurityOption& oDCUserProtect = AddRight(Right::UserProtect, {80, 10, 193, 12});
    CBSecurityOption& oDCUserProfile = AddRight(Right::UserProfile, Row(0));
    CBSecurityOption& oDCCreateIndexes = AddRight(Right::CreateIndexes, Row(2, true));
    CBSecurityOption& oDCPerbaikiDatabase = AddRight(Right::PerbaikiDatabase, Row(3, true));
    CBSecurityOption& oDCBackupData = AddRight(Right::BackupData, Row(4, true));
    CBSecurityOption& oDCRestoreData = AddRight(Right::RestoreData, Row(5, true));
    CBSecurityOption& oDCMataUang = AddRight(Right::MataUang, Row(6));
    CBSecurityOption& oDCKursMataUang = AddRight(Right::KursMataUang, Row(7));
    CBSecurityOption& oDCKonfigurasi = AddRight(Right::Konfigurasi, Row(8));
    CBSecurityOption& oDCHapusData = AddRight(Right::HapusData, Row(9));
    CBSecurityOption& oDCTransaksi = AddRight(Right::Transaksi, Row(10));
    CBSecurityOption& oDCTransaksiBatal = AddRight(Right::TransaksiBatal, Row(11));
    CBSecurityOption& oDCCetak = AddRight(Right::Cetak, Row(12));
    CBSecurityOption& oDCKasAwal = AddRight(Right::KasAwal, Row(13));
    CBSecurityOption& oDCCetakDesign = AddRight(Right::CetakDesign, Row(14));

    PBSave1& oCCButtonSimpan = Add<PBSave1>({"ButtonSimpan", {2, 258, 140, 18}}, &WinSecurityE::ButtonSimpan);
    PBClose1& oCCButtonTutup = Add<PBClose1>({"ButtonTutup", {142, 258, 139, 18}}, &Window::ButtonTutup);
};

/// Adds a user who has the rights of the current one.
class WinSecurityDuplicateE : public DialogWindow {
public:
    explicit WinSecurityDuplicateE(QWidget* owner);

    void ButtonSimpan();

    FixedText& oDCPemilikText = Add<FixedText>({"PemilikText", {13, 24, 32, 12}, {"Pemilik :", "Owner :"}});
    SingleLineEdit& oDCUser = Add<SingleLineEdit>({"User", {45, 12, 53, 12}});
    SingleLineEdit& oDCPemilik = Add<SingleLineEdit>({"Pemilik", {45, 24, 211, 12}});
    PBSave1& oCCButtonSimpan =
        Add<PBSave1>({"ButtonSimpan", {2, 46, 134, 18}}, &WinSecurityDuplicateE::ButtonSimpan);
    PBClose1& oCCButtonTutup = Add<PBClose1>({"ButtonTutup", {136, 46, 133, 18}}, &Window::ButtonTutup);

private:
    const QString rights_;
};
