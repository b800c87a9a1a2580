#pragma once

#include "ui/framework/dialog_window.h"

class ListBoxIcon;
class PBLikeCB;

/// "Choose a currency". Typing jumps to a code; Enter or a double click picks it and ends with the result 1.
class WinPilihMataUang : public DialogWindow {
public:
    explicit WinPilihMataUang(QWidget* owner);

    /// Lists the currencies of this button, and marks the one that it shows.
    void ObjectCB(const PBLikeCB& button);
    /// The ID of the currency picked; 0 until then.
    int Selection() const { return selection_; }

    void ButtonPilih();
    bool CheckKeyEvent(const QKeyEvent& key) override;

    ListBoxIcon& oDCList;

private:
    bool JumpTo(const QString& beginning, int from_row);

    QString typed_;
    int selection_ = 0;
};
