#pragma once

#include "currency/customers.h"
#include "ui/framework/dialog_window.h"

class BBrowser;
class FixedText;
class SingleLineEdit;

/// The customer's fields, beside the known customers whose names begin with what has been typed. Saving
/// stores the customer, changes the list that was handed in and ends with the result 1; any other way out
/// leaves that list alone.
class WinPelanggan : public DialogWindow {
public:
    explicit WinPelanggan(QWidget* owner);

    /// The list to show and edit, which outlives the window.
    void ASPelanggan(BASPelanggan& customer);

    /// Save. An empty name means no customer.
    void ButtonSimpan();
    /// Empties the fields for another customer.
    void ButtonBaru();
    /// Fills the fields from the marked match.
    void ButtonPilih();

    bool CheckKeyEvent(const QKeyEvent& key) override;
    void Event_EditChange(Control& edit) override;

private:
    void AddFields();
    void AddMatches();
    void ShowCustomer();
    void ReadFields();
    bool ConfirmDates();
    bool ConfirmRenaming();
    void Search(int skip);
    bool TurnPage(int pages);

    BASPelanggan* customer_ = nullptr;
    BASPelanggan edited_;
    BArrayServer matches_;
    std::vector<SingleLineEdit*> fields_; ///< named like those of the list; the first is the name
    BBrowser* grid_ = nullptr;
    FixedText* hint_ = nullptr;
    QString stored_name_;
    int skipped_ = 0;
    bool has_more_ = false;
};
