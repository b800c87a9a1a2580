#pragma once

#include "data/area.h"
#include "ui/controls/animated_texts.h"
#include "ui/controls/command_buttons.h"
#include "ui/controls/single_line_edit.h"
#include "ui/framework/dialog_window.h"

/// Makes the field take a password: hidden, and no longer than a stored one.
SingleLineEdit& AsPasswordField(SingleLineEdit& field);

/// What the windows share that ask who the user is. The name is looked up when its field is left, and the
/// user found stays the current record of the users table.
class PasswordQuestion : public DialogWindow {
public:
    /// Of this run's last attempt to log in.
    static inline QString LastLoginName;
    /// Offered in the name field; when empty, LastLoginName is.
    QString DefaultUser;

    /// Looks the typed name up, and says on the message line when there is no such user. Where another
    /// computer's latch keeps the users out and the user would not wait, it says so there instead and gives
    /// the refusal: the window stays with what was typed, and OK looks the name up again.
    virtual ::Result<bool> CheckUser();

    void Event_EditChange(Control& edit) override;
    void Event_EditKillFocus(Control& edit) override;

    FixedText& oDCNamaUserText;
    FixedText& oDCPasswordText;
    FixedTextBlinking& oDCMessage;
    SingleLineEdit& oDCNamaUser;
    SingleLineEdit& oDCPassword;

protected:
    /// The name field's top left corner is at `fields`, in dialog units.
    PasswordQuestion(QWidget* owner, const WindowSpec& spec, QPoint fields);

    /// The button that needs a known name and a password.
    virtual Control& OkButton() = 0;

    /// Makes the named user current. OK needs it too: its shortcut does not leave the name field. False when
    /// there is no such user, or none was read.
    bool FindUser();
    /// Whether the last FindUser made a user current.
    bool UserFound() const { return lookup_ == Lookup::Found; }
    /// Against the current record. A wrong one is reported, and selected for another try.
    bool CheckPassword();
    void PostInit() override;

    const Area users_;

private:
    void EnableOk();

    enum class Lookup { NotFound, Found, NotRead };
    Lookup lookup_ = Lookup::NotFound;
};
