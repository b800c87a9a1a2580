#pragma once

#include "admin/configuration_page.h"
#include "ui/controls/command_buttons.h"
#include "ui/controls/tab_control.h"

/// The configuration dialog. Its opener opens M_KONTRO shared and reloads the settings afterwards. Nothing is
/// written before Save, which locks the record for its write.
class WinSistemKonfigurasi : public DialogWindow {
public:
    explicit WinSistemKonfigurasi(QWidget* owner);

    void ButtonSimpan();
    void ButtonSimpanEx();
    bool NeedRestart() { return lNeedRestart = true; }

    /// Called after a save, before the dialog closes.
    std::function<void()> refreshKonfigurasi = [] {};
    bool lNeedRestart = false;

    TabControl& oDCTabControl1 = Add<TabControl>({"TabControl1", {2, 2, 462, 246}});
    WinSistemKonfigurasi1 oTPWinSistemKonfigurasi1{this, [this] { NeedRestart(); }};
    PBSave1& oCCButtonSimpan =
        Add<PBSave1>({"ButtonSimpan", {2, 250, 231, 18}}, &WinSistemKonfigurasi::ButtonSimpan);
    PBClose1& oCCButtonTutup = Add<PBClose1>({"ButtonTutup", {233, 250, 231, 18}}, &Window::ButtonTutup);

protected:
    void PostShowDialog() override;
};
