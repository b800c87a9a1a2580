#include "admin/win_sistem_konfigurasi.h"

#include "data/table_access.h"
#include "data/users.h"
#include "foundation/boxes.h"
#include "foundation/user_interface.h"
#include "ui/dialogs/wait_texts.h"

namespace {

constexpr char kPage[] = "WinSistemKonfigurasi1";

} // namespace

WinSistemKonfigurasi::WinSistemKonfigurasi(QWidget* owner)
    : DialogWindow(owner,
                   {"WinSistemKonfigurasi", 466, 270, {"Sistem Konfigurasi", "System Configuration"}}) {
    setWindowIcon(NamedIcon("Icon_Setup"));
    oDCTabControl1.AppendTab(kPage, "General", oTPWinSistemKonfigurasi1);
    oDCTabControl1.SelectTab(kPage);
}

void WinSistemKonfigurasi::PostShowDialog() {
    const WaitPointer wait;
    WinTunggu please_wait(this);
    please_wait.Show();
    oTPWinSistemKonfigurasi1.DataLoad();
    please_wait.EndDialog();
    oTPWinSistemKonfigurasi1.oDCNama.SetFocus();
}

void WinSistemKonfigurasi::ButtonSimpan() {
    const WaitPointer wait;
    ButtonSimpanEx();
}

void WinSistemKonfigurasi::ButtonSimpanEx() {
    WinSistemKonfigurasi1& page = oTPWinSistemKonfigurasi1;
    if (!page.IsValidEntry()) {
        oDCTabControl1.SelectTab(kPage);
        page.oDCShortcutMU[0][0]->SetFocus();
        return;
    }
    if (!page.AreSeparatorsValid()) {
        page.oDCPembatasRibuan.SetFocus();
        return;
    }
    UpdateSecInfo(kKontro, false);
    page.DataSimpan();
    if (!VOCommitDB(kKontro))
        return; // the form stays open with what was typed

    BoxInfo(this, Tr("Berhasil", "Successfully"),
            Tr("Updating data berhasil...", "Updating data successfully..."));
    if (lNeedRestart) {
        BoxInfo(
            this, "Restart",
            Tr("Anda telah mengaktif/menonaktifkan sesuatu yang akan berfungsi setelah komputer anda direstart !",
               "You have set something need computer to be restart to be function !"));
    }
    refreshKonfigurasi();
    ButtonTutup();
}
