#include "admin/win_confirm_new_pass.h"

#include "foundation/boxes.h"
#include "foundation/strings.h"
#include "platform/runtime/text.h"

WinConfirmNewPass::WinConfirmNewPass(QWidget* owner, QString password)
    : DialogWindow(owner, {"WinConfirmNewPass", 200, 63, "Confirm new password..."}),
      password_(std::move(password)) {
    setWindowIcon(NamedIcon("Icon_Windows"));
    oCCButtonOk.Disable();
    oDCPasswordBaru.SetFocus();
}

void WinConfirmNewPass::Event_EditChange(Control&) {
    if (PostInited)
        oCCButtonOk.Enable(!IsAllSpace(oDCPasswordBaru.CurrentText()));
}

void WinConfirmNewPass::ButtonOk() {
    if (RTrim(oDCPasswordBaru.CurrentText()) == password_) {
        EndDialog(1);
        return;
    }
    BoxError(this, "Password Baru yang anda masukkan tidak sama !");
    oDCPasswordBaru.FocusNSelect();
}
