#include "admin/win_sistem_konfigurasi.h"

#include "data/locks.h"
#include "data/position.h"
#include "data/records.h"
#include "data/table_access.h"
#include "data/users.h"
#include "foundation/boxes.h"
#include "foundation/user_interface.h"
#include "ui/dialogs/wait_texts.h"

namespace {

constexpr char kPage[] = "WinSistemKonfigurasi1";
/// Another computer's start writes the record for a moment only.
constexpr int kLockTries = 10;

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
    // The record is locked only for its write, so that other computers read and back up the settings while
    // the window is up. No leaves the form open with what was typed.
    const QString if_not = kNothingSavedYet.Text();
    // The commit is tried once: another computer's latch is asked about with the record let go of and nothing
    // written, and Yes goes again from the lock, since that computer may have saved the settings meanwhile.
    bool saved = false;
    const Status tried = TryPastOthersLatch(kKontro, "commit records", if_not, [&]() -> Status {
        if (!WaitForRLockOrAsk(kKontro, this, kLockTries, if_not))
            return {};
        if (!page.IsAsLoaded()) {
            VOUnlockDB(kKontro);
            BoxError(this,
                     Tr("Konfigurasi telah diubah di komputer lain setelah jendela ini dibuka: data tidak "
                        "disimpan. Tutup, lalu buka konfigurasi lagi.",
                        "The settings were changed on another computer after this window opened: "
                        "nothing is saved. Close it, and open the settings again."));
            return {};
        }
        UpdateSecInfo(kKontro, false);
        page.DataSimpan();
        const Status committed = kKontro->Commit();
        if (!committed && committed.Error().kind == Failure::InUse) {
            kKontro->DropChanges();
            VOUnlockDB(kKontro);
            return committed;
        }
        saved = committed || CommitOrAsk(kKontro, if_not);
        VOUnlockDB(kKontro);
        return {};
    });
    if (!tried || !saved)
        return;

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
