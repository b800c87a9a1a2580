#pragma once

#include "ui/controls/fixed_text.h"
#include "ui/controls/group_box.h"
#include "ui/controls/push_button.h"
#include "ui/controls/single_line_edit.h"
#include "ui/framework/dialog_window.h"

namespace report {
class PageView;
}

/// Searches the viewer's pages. It stays open, so that each Enter finds the next place.
class WinCRPEXICari : public DialogWindow {
public:
    WinCRPEXICari(QWidget* owner, report::PageView& viewer);

    void ButtonCari();
    bool CheckKeyEvent(const QKeyEvent& key) override;

private:
    report::PageView& oViewer;

    GroupBox& oDCGroupBox = Add<GroupBox>({"GroupBox", {2, 0, 208, 51}});
    FixedText& oDCCariText =
        Add<FixedText>({"CariText", {13, 12, 187, 15}, "Anda ingin mencari teks/kalimat :"});
    SingleLineEdit& oDCCari = Add<SingleLineEdit>({"Cari", {13, 29, 187, 12}});
    PushButton& oCCButtonCari =
        Add<PushButton>({"ButtonCari", {2, 54, 104, 17}, {"&Cari", "&Search"}}, &WinCRPEXICari::ButtonCari);
    PushButton& oCCButtonTutup =
        Add<PushButton>({"ButtonTutup", {106, 54, 104, 17}, "&Tutup"}, &WinCRPEXICari::ButtonTutup);
};

/// The bare frame of an export dialog, for a caller to add its controls to.
class WinCRPEXIExport : public DialogWindow {
public:
    explicit WinCRPEXIExport(QWidget* owner);
};
