#pragma once

#include "currency/grid_page.h"
#include "ui/lists/b_array_server.h"

class BBrowser;
class DBMaUang;

/// Adds, changes and deletes currencies.
class CurrencyPage : public GridPage {
public:
    explicit CurrencyPage(QWidget* owner);

    void Enter() override;
    bool MayLeave() override;

    /// Add: a blank row, which becomes a currency when it is given a code.
    void ButtonTambah();
    /// Delete, after a question.
    void ButtonHapus();
    bool CheckKeyEvent(const QKeyEvent& key) override;

    BBrowser& oDCMataUang;

private:
    void Load();
    int CurrentID() const { return rows_.FieldGet("ID").AsInt(); }
    bool MayEdit(const QString& field) const;
    bool Save(const QString& field, const Value& value);
    void ShowRow(const DBMaUang& currency);

    BArrayServer rows_;
};
