#include "admin/password_question.h"

#include "data/position.h"
#include "data/table_access.h"
#include "data/user_accounts.h"
#include "foundation/boxes.h"
#include "foundation/globals.h"
#include "foundation/strings.h"
#include "platform/runtime/text.h"

namespace {

constexpr int kNameLength = 10;
/// What No leaves where another computer's latch keeps the users out.
const Bilingual kTypedStays = {"yang diketik tetap, belum ada yang masuk.",
                               "what was typed stays, and nobody is logged in."};
constexpr int kLabelWidth = 70, kFieldWidth = 100, kRowHeight = 13, kRowStep = 16, kMessageHeight = 14;
constexpr gui::Look kLabel{.alignment = Qt::AlignRight | Qt::AlignVCenter};
const gui::Look kMessage{gui::Bold("MS Sans Serif", 8), Qt::yellow, Qt::black, Qt::AlignCenter};

gui::Place FieldPlace(QPoint fields, int row) {
    return {fields.x(), fields.y() + row * kRowStep, kFieldWidth, kRowHeight};
}

gui::Place LabelPlace(QPoint fields, int row) {
    return {fields.x() - kLabelWidth - 4, fields.y() + row * kRowStep, kLabelWidth, kRowHeight};
}

} // namespace

SingleLineEdit& AsPasswordField(SingleLineEdit& field) {
    field.Password(true);
    field.TextLimit(kPasswordLength);
    field.Value("");
    return field;
}

PasswordQuestion::PasswordQuestion(QWidget* owner, const WindowSpec& spec, QPoint fields)
    : DialogWindow(owner, spec),
      oDCNamaUserText(Add<FixedText>({"NamaUserText", LabelPlace(fields, 0), "User Name :", kLabel})),
      oDCPasswordText(Add<FixedText>({"PasswordText", LabelPlace(fields, 1), "Password :", kLabel})),
      oDCMessage(Add<FixedTextBlinking>(
          {"Message", {0, spec.height - kMessageHeight, spec.width, kMessageHeight}, "...", kMessage})),
      oDCNamaUser(Add<SingleLineEdit>({"NamaUser", FieldPlace(fields, 0)})),
      oDCPassword(AsPasswordField(Add<SingleLineEdit>({"Password", FieldPlace(fields, 1)}))),
      users_(AliasSecuriGet()) {
    oDCNamaUser.TextLimit(kNameLength);
}

void PasswordQuestion::PostInit() {
    oDCNamaUser.Value(DefaultUser.isEmpty() ? LastLoginName : DefaultUser);
    OkButton().Disable();
    DialogWindow::PostInit();
    oDCNamaUser.SetFocus();
}

void PasswordQuestion::Event_EditChange(Control& edit) {
    if (!PostInited)
        return;
    if (&edit == &oDCNamaUser)
        oDCMessage.Caption({});
    else
        EnableOk();
}

void PasswordQuestion::Event_EditKillFocus(Control& edit) {
    if (PostInited && &edit == &oDCNamaUser)
        FindUser();
}

::Result<bool> PasswordQuestion::CheckUser() {
    VOSetOrder(users_, "USER");
    const ::Result<bool> found =
        SeekOrAsk(users_, PadR(Upper(oDCNamaUser.CurrentText()), kNameLength), kTypedStays.Text());
    if (!found)
        oDCMessage.Caption(Tr("User tidak terbaca, komputer lain sedang menulis",
                              "User not read, another computer is writing"));
    else if (!*found)
        oDCMessage.Caption(Tr("User belum terdaftar !", "Unregistered User !"));
    return found;
}

bool PasswordQuestion::FindUser() {
    lookup_ = Lookup::NotFound;
    if (!IsAllSpace(oDCNamaUser.CurrentText())) {
        const ::Result<bool> found = CheckUser();
        lookup_ = !found ? Lookup::NotRead : *found ? Lookup::Found : Lookup::NotFound;
    }
    EnableOk();
    return UserFound();
}

void PasswordQuestion::EnableOk() {
    // A name that was not read is looked up again by OK.
    OkButton().Enable(lookup_ != Lookup::NotFound && !IsAllSpace(oDCPassword.CurrentText()));
}

bool PasswordQuestion::CheckPassword() {
    if (Credentials::Of(users_).Accepts(oDCPassword.CurrentText()))
        return true;
    BoxError(this, Tr("Password Salah !", "Wrong Password !"));
    oDCPassword.FocusNSelect();
    return false;
}
