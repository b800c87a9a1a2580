#pragma once

#include <map>

#include "currency/grid_page.h"
#include "currency/rates.h"
#include "ui/lists/b_array_server.h"

class BBrowser;
class FixedText;
class SLETanggal;

/// The rates of all foreign currencies on one date, beside the history of the current one. Changing a rate
/// gives its currency a row of that date; the other rate is carried over into it.
class RatePage : public GridPage {
public:
    explicit RatePage(QWidget* owner);

    void Enter() override;
    bool MayLeave() override;

    /// Deletes the current currency's row of the date shown, after a question.
    void ButtonHapus();
    bool CheckKeyEvent(const QKeyEvent& key) override;
    void Event_EditChange(Control& edit) override;

    SLETanggal& oDCTanggal;
    BBrowser& oDCKurs;

private:
    void SetUpGrid();
    void AddHistory();
    Date Day() const;
    int CurrentID() const { return rows_.FieldGet("ID").AsInt(); }
    void Load();
    /// False where the user would not wait for another computer's latch; the row is left as it was.
    bool ShowRates();
    void ShowHistory();
    void HistoryNotRead();
    void ShowHistoryRows(const std::vector<Rates>& rows, const QString& note);
    /// 0 where the currency has no row.
    int RowOf(int currency_id) const;
    /// From its row where there is one; read where the rows were not, the refusal given on No.
    ::Result<QString> CodeOf(int currency_id) const;
    void GoToRate(int currency_id, const QString& field);
    bool Save(const QString& field, const Decimal& rate);

    BArrayServer rows_, history_;
    FixedText* history_title_ = nullptr;
    /// By currency and date: first rates of which only one has been typed, and which cannot be stored yet.
    std::map<std::pair<int, Date>, Rates> unfinished_;
};
