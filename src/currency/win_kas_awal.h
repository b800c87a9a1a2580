#pragma once

#include "ui/framework/dialog_window.h"
#include "ui/lists/b_array_server.h"

class BBrowser;

/// The logged-in user's opening cash (kas awal) on the transaction date, a row for each currency. Every
/// amount is stored as it is entered.
class WinKasAwal : public DialogWindow {
public:
    explicit WinKasAwal(QWidget* owner);

    BBrowser& oDCKas;

protected:
    bool QueryClose() override;

private:
    bool Save(const Decimal& amount);

    const Date date_;
    BArrayServer rows_;
};
