#include "admin/win_security.h"

#include <QKeyEvent>

#include "admin/user_forms.h"
#include "data/default_password.h"
#include "data/table_access.h"
#include "data/users.h"
#include "foundation/boxes.h"
#include "platform/runtime/text.h"
#include "ui/framework/menus.h"

namespace {

const QColor kLoggedInElsewhere(128, 128, 255);

/// Asks first, with nothing locked, then goes back to the record, which the question may have moved, and
/// locks it.
bool ResetPassword(QObject* owner) {
    const table::RecNo record = kSecuri->Record();
    const QString question = Tr("Reset password untuk user '%1' ?", "Reset password for user '%1' ?");
    if (!BoxAsk(owner, Tr("Pasti ?", "Sure ?"), question.arg(AllTrim(kSecuri.Text("USER")))) ||
        !GotoOrAsk(kSecuri, record, kNothingSavedYet.Text()))
        return false;
    const RecordLock lock(kSecuri, owner);
    if (!lock)
        return false;
    UpdateSecInfo(kSecuri, false);
    VOFieldPutBytes(kSecuri, "SECURI", Credentials::Temporary(Credentials::Of(kSecuri).rights).Stored());
    VOFieldPut(kSecuri, "PASSRESET", true);
    return VOCommitDB(kSecuri);
}

} // namespace

WinSecurity::WinSecurity(QWidget* owner) : DWBrowser(owner, {"WinSecurity", 410, 211, "User Profile"}) {
    setWindowIcon(NamedIcon("App_Icon"));
    oDCProgressBar.setTextVisible(false);

    ListView& list = oDCListView1;
    list.ContextMenu(std::make_unique<LVMenu1>());
    list.Add3Images();
    list.FullRowSelect(true);
    list.SetableColumn(true);
    list.NewLVColumn("ID", "ID", 5);
    list.NewLVColumn("USER", "User", 10);
    list.NewLVColumn("PEMILIK", {"Pemilik", "Owner"}, 20);
    list.NewLVColumn("AKTIFPC", {"Aktif PC", "Active PC"}, 13);
    list.Add3DefaultColumn();
    list.AddLVColorColumn();
    list.LVSetableColumnShow();

    oCCButtonDuplicate.Disable();
    oCCButtonResetPassword.Disable();
    cActAlias = kSecuri.Alias();
    oDataListView = &list;
    oButtonTambah = &oCCButtonTambah;
    oButtonKoreksi = &oCCButtonKoreksi;
    oButtonHapus = &oCCButtonHapus;
}

// The list

void WinSecurity::PostShowDialog() {
    DWBrowser::PostShowDialog();
    LVShowAllData("USER", nullptr, &oDCProgressBar);
    oDCListView1.SetFocus();
}

bool WinSecurity::GetData(bool ensure_visible) {
    return LVDataSecuri(ensure_visible) && DWBrowser::GetData(ensure_visible);
}

bool WinSecurity::LVDataSecuri(bool ensure_visible) {
    const std::optional<ListViewItem> existing = GetLVItem();
    ListViewItem item = existing.value_or(ListViewItem());
    const bool elsewhere = IsRecordLockedByOthers(kSecuri);
    item.SetValue(kSecuri.Int("ID"), "ID");
    item.SetValue(kSecuri.Text("USER"), "USER");
    item.SetValue(kSecuri.Text("PEMILIK"), "PEMILIK");
    item.SetValue(elsewhere ? kSecuri.Text("WORKSTAT") : " ", "AKTIFPC");
    item.SetValue(kSecuri->Record(), kRecNoKey);
    item.BkColorRGB(elsewhere ? ColorNumber(kLoggedInElsewhere) : kNoColor);
    item.ImageIndex = elsewhere ? kImageSkip : kImageBook;
    if (!LVI_FillDBSecure(item, kSecuri, true))
        return false;

    if (existing) {
        oDCListView1.SetItemAttributes(item);
    } else {
        item.StateImageIndex = kUnchecked;
        oDCListView1.AddItem(item);
    }
    if (ensure_visible)
        oDCListView1.EnsureVisible(existing ? item.ItemIndex : oDCListView1.ItemCount());
    return true;
}

void WinSecurity::LVItemCheck(ListView& list, int row) {
    if (Shown() && &list == &oDCListView1) {
        oCCButtonDuplicate.Enable(row > 0 && !DisableTambah());
        oCCButtonResetPassword.Enable(row > 0 && !lDisableResetPass);
    }
    DWBrowser::LVItemCheck(list, row);
}

bool WinSecurity::CheckKeyEvent(const QKeyEvent& key) {
    // With Ctrl or Alt it is the window's or the list's own key for the same command.
    if (key.key() == Qt::Key_Insert && !key.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier))
        oCCButtonTambah.Click();
    return DWBrowser::CheckKeyEvent(key);
}

// The commands. Each puts the position back, because keys typed ahead run it while the list is being filled.

void WinSecurity::WithSelectedUser(const std::function<void()>& command) {
    const PositionGuard position(kSecuri);
    const std::optional<ListViewItem> item = oDCListView1.GetSelectedItem();
    if (!item || !VOGotoLV(kSecuri, this, *item))
        return;
    // Tried, not kept: that lock is the user's login lock too, which no login elsewhere may wait for while a
    // window is up here. Whoever writes locks the record again.
    if (const bool free = bool(RecordLock(kSecuri, this)); free)
        command();
}

void WinSecurity::ButtonTambah(const QString&) {
    const PositionGuard position(kSecuri);
    if (!DisableTambah())
        WinSecurityE(this, true).Show();
}

void WinSecurity::ButtonKoreksi(const QString&) {
    if (DisableKoreksi())
        return;
    WithSelectedUser([this] {
        WinSecurityE editor(this, false);
        editor.refreshUserLogin = refreshUserLogin;
        editor.Show();
    });
}

void WinSecurity::ButtonDuplicate() {
    if (!DisableTambah())
        WithSelectedUser([this] { WinSecurityDuplicateE(this).Show(); });
}

void WinSecurity::ButtonResetPassword() {
    if (lDisableResetPass)
        return;
    bool reset = false;
    WithSelectedUser([&] {
        // Reset, it is told even where another computer keeps the row's refresh out.
        reset = ResetPassword(this);
        if (reset)
            GetData(true);
    });
    if (reset) {
        const QString text = Tr("Reset password sudah berhasil...\r\nPassword sementara adalah '%1'",
                                "Reset password successfully...\r\nTemporaly password is '%1'");
        BoxInfo(this, Tr("Berhasil...", "Successfully..."), text.arg(DefaultPassword()));
    }
}

void WinSecurity::ButtonHapus(const QString&) {
    const PositionGuard position(kSecuri);
    if (!DisableHapus() && oDCListView1.SelectedCount() > 0)
        LVHapusRecord();
}

bool WinSecurity::LVHapusRecordDoEx(const Area& users, const Value&) {
    if (users.Int("ID") == kAdministratorID) {
        BoxError(this, Tr("User Admin tidak bisa dihapus !", "User Admin cannot be deleted !"));
        return false;
    }
    const RecordLock lock(users, this);
    return lock && DBDeleteMark(users) && VOCommitDB(users);
}
