#pragma once

#include "platform/runtime/result.h"
#include "ui/framework/dialog_window.h"
#include "ui/lists/b_array_server.h"

class BBrowser;

/// The logged-in user's opening cash (kas awal) on the transaction date, a row for each currency. Every
/// amount is stored as it is entered. Where another computer's latch keeps what it shows out and the user
/// would not wait, it shows no rows, and says so.
class WinKasAwal : public DialogWindow {
public:
    explicit WinKasAwal(QWidget* owner);

    BBrowser& oDCKas;

protected:
    bool QueryClose() override;

private:
    /// The rows, and the user's name; none on a refusal.
    ::Result<QString> Load();
    bool Save(const Decimal& amount);

    const Date date_;
    BArrayServer rows_;
};
