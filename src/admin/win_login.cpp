#include "admin/win_login.h"

#include "admin/win_confirm_new_pass.h"
#include "data/table_access.h"
#include "data/user_accounts.h"
#include "foundation/boxes.h"
#include "foundation/globals.h"
#include "foundation/strings.h"
#include "foundation/system_info.h"
#include "platform/runtime/text.h"
#include "platform/system/clock.h"
#include "ui/framework/bitmaps.h"
#include "ui/framework/input_filter.h"

namespace {

constexpr int kWidth = 320;
const QColor kPanel(170, 255, 170);
const gui::Look kInformation{{}, Qt::black, kPanel, Qt::AlignLeft | Qt::AlignVCenter};
const gui::Look kCentredInformation{{}, Qt::black, kPanel, Qt::AlignCenter};
const gui::Look kRunningTitle{gui::Bold("Tahoma", 8), Qt::white, QColor(64, 0, 0)};

void RememberPassword(const QString& typed) {
    PasswordSet(PadR(typed, kPasswordLength, u'#'));
}

} // namespace

WinLogin::WinLogin(QWidget* owner)
    : PasswordQuestion(owner, {"WinLogin", kWidth, 221, Ret_Build()}, {110, 156}) {
    setWindowIcon(NamedIcon("Icon_Setup"));
    AddInformation();
    oDCSelectPasswordBaru.Value(false);
    oDCPasswordBaru.Disable();
    // Not the posted notice: the next key may be waiting already, and belongs in the field.
    connect(&oDCSelectPasswordBaru, &QCheckBox::toggled, this, &WinLogin::OfferNewPassword);
}

void WinLogin::AddInformation() {
    AddWith<FixedBitmap>({"AplikasiLogo", {0, 0, kWidth, 74}}, "Logo").FileName("Logo.bmp");
    Add<FixedTextMoving>({"MovingText", {0, 74, kWidth, 12}, Ret_Build(), kRunningTitle});
    Add<FixedText>({"Background2", {0, 86, kWidth, 63}, {}, kInformation});

    const struct {
        QString name, label, value;
    } rows[] = {{"Product", "Product Name", ApplicationNameGet()},
                {"StartBuilt", "Start Built on", AppStartBuiltGet()},
                {"CurrentRelease", "Current Release", AppReleaseGet()},
                {"Workstation", "Computer Name", VOGetComputerName()}};
    constexpr int kLine = 11;
    int y = 90, number = 0;
    for (const auto& [name, label, value] : rows) {
        Add<FixedText>({name + "Text", {36, y, 66, kLine}, label, kInformation});
        Add<FixedText>({QString("DotText%1").arg(++number), {103, y, 6, kLine}, ":", kInformation});
        Add<FixedText>({name, {110, y, 200, kLine}, value, kInformation});
        y += kLine;
    }
    Add<FixedText>(
        {"OperatingSystem", {4, y + 1, kWidth - 8, kLine}, VOGetWindowsVer(), kCentredInformation});
}

void WinLogin::PostInit() {
    InputFilter::Instance().loginWindow = this;
    VOUnlockDB(users_);
    UserActiveSet(0);
    PasswordQuestion::PostInit();
}

void WinLogin::Close() {
    InputFilter::Instance().loginWindow = nullptr;
    PasswordQuestion::Close();
}

::Result<bool> WinLogin::CheckUser() {
    const ::Result<bool> found = PasswordQuestion::CheckUser();
    if (found && *found)
        oDCMessage.Caption(LoggedInElsewhere());
    return found;
}

QString WinLogin::LoggedInElsewhere() const {
    if (!IsRecordLockedByOthers(users_))
        return {};
    // The login lock is the record's lock, which a change of the user on another computer takes for a
    // moment too; the holder's stamp, read again at the refusal, tells them apart.
    if (users_.Has("KUNCI_OLEH") && users_.Int("KUNCI_OLEH") != users_.Int("ID"))
        return Tr("Sedang diubah di komputer lain, coba lagi", "Being changed on another PC, try again");
    return Tr("Anda telah log on / aktif pada Komputer: ", "You are already log on PC: ") +
           (users_.Has("WORKSTAT") ? users_.Text("WORKSTAT") : "---");
}

void WinLogin::Event_EditKillFocus(Control& edit) {
    PasswordQuestion::Event_EditKillFocus(edit);
    if (&edit == &oDCPassword && UserFound() && !IsAllSpace(oDCPassword.CurrentText()) &&
        users_.Logic("PASSRESET"))
        oDCSelectPasswordBaru.Value(true);
}

void WinLogin::OfferNewPassword(bool offer) {
    oDCPasswordBaru.Enable(offer);
    if (offer)
        oDCPasswordBaru.SetFocus();
}

void WinLogin::ButtonOk() {
    if (!FindUser())
        return;
    LastLoginName = users_.Text("USER");
    RememberPassword(oDCPassword.CurrentText());
    if (!CheckPassword())
        return;
    if (const QString refusal = LoggedInElsewhere(); !refusal.isEmpty()) {
        BoxError(this, refusal);
        return;
    }

    const QString new_password = oDCPasswordBaru.CurrentText();
    const bool changes_password = !IsAllSpace(new_password);
    if (changes_password) {
        WinConfirmNewPass confirmation(this, RTrim(new_password));
        confirmation.Show();
        if (confirmation.Result() == 0)
            return;
    }
    if (!LockUser())
        return;
    if (changes_password)
        StoreNewPassword(new_password);
    VOFieldPutEx(users_, "WORKSTAT", VOGetComputerName(), false);
    VOFieldsPut(users_,
                {{"KUNCI_OLEH", users_.Int("ID")}, {"TGL_KUNCI", sys::Today()}, {"JAM_KUNCI", sys::Time()}});
    if (!VOCommitDB(users_))
        return;
    Login = true;
    ButtonTutup();
}

bool WinLogin::LockUser() {
    if (users_->LockRecord())
        return true;
    BoxError(this, Tr("Sistem gagal mengunci record ", "System failed to lock record ") +
                       QString("%1, alias : %2 !").arg(users_->Record()).arg(users_.Alias()));
    return false;
}

void WinLogin::StoreNewPassword(const QString& password) {
    RememberPassword(password);
    Credentials credentials = Credentials::Of(users_);
    credentials.password = password;
    VOFieldPutBytes(users_, "SECURI", credentials.Stored());
    VOFieldPut(users_, "PASSRESET", false);
}
