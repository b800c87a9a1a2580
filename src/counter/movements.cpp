#include "counter/movements.h"

#include "currency/conversion.h"
#include "currency/currencies.h"
#include "currency/rates.h"
#include "data/frame_timer.h"
#include "data/position.h"
#include "data/table_access.h"
#include "data/user_accounts.h"
#include "foundation/numbers.h"
#include "reports/work_tables.h"

namespace {

struct Movement {
    QString code;
    int currency_id; ///< 0 for a currency since deleted
    Decimal amount, rate;
    bool bought;
};

/// A currency that has since been deleted counts as an ordinary one.
bool Multiplies(const DBMaUang& currency) {
    return currency.lMUKali || currency.dwID == 0;
}

/// The rate, quoted as the paid currency's rates are, at which what was paid is worth what was received.
Decimal MatchingRate(const ExchangeLine& line, const DBMaUang& received, const DBMaUang& paid,
                     const Decimal& buying_rate) {
    // One UNIT of the paid currency is worth `worth` ÷ `per` in the base currency.
    Decimal worth = line.mu_dari_n * paid.dwUnit, per = line.mu_ke_n * received.dwUnit;
    Decimal& rated = Multiplies(received) ? worth : per;
    rated = rated * buying_rate;
    return Multiplies(paid) ? VODivide(worth, per, kRateDecimals) : VODivide(per, worth, kRateDecimals);
}

/// The refusal where the user would not wait for another computer's latch on the currencies or the rates.
Result<std::vector<Movement>> MovementsOf(const ExchangeLine& line, const QString& base, Date day) {
    using Movements = std::vector<Movement>;
    const auto currency = [](const QString& code) { return Return_DBMaUangEx(code, kStepNotDone.Text()); };
    if (line.mu_dari.trimmed() == base) {
        const Result<DBMaUang> paid = currency(line.mu_ke);
        VU_TRY(paid);
        return Movements{{line.mu_ke, paid->dwID, line.mu_ke_n, line.kurs, false}};
    }
    const Result<DBMaUang> received = currency(line.mu_dari);
    VU_TRY(received);
    if (line.mu_ke.trimmed() == base)
        return Movements{{line.mu_dari, received->dwID, line.mu_dari_n, line.kurs, true}};
    const Result<DBMaUang> paid = currency(line.mu_ke);
    VU_TRY(paid);
    const Result<Decimal> buying = Get_KursBeli(received->dwID, day, kStepNotDone.Text());
    VU_TRY(buying);
    const Decimal& buying_rate = *buying;
    return Movements{
        {line.mu_dari, received->dwID, line.mu_dari_n, buying_rate, true},
        {line.mu_ke, paid->dwID, line.mu_ke_n, MatchingRate(line, *received, *paid, buying_rate), false}};
}

bool Append(QObject* owner, const Movement& movement) {
    return AppendReportRow(kQZTransa, owner,
                           {{"KONTRO", 1},
                            {"ID", kTransa.Number("ID")},
                            {"TANGGAL", kTransa.Day("TANGGAL")},
                            {"PUKUL", kTransa.Text("PUKUL")},
                            {"CATATAN", kTransa.Text("CATATAN")},
                            {"MU_ID", movement.currency_id},
                            {"MU", movement.code},
                            {"NILAI", movement.amount},
                            {"KURS", movement.rate},
                            {"BELI", movement.bought}});
}

} // namespace

Filled FillMovements(QObject* owner, Date day, const ShowTitle& show_title) {
    const Result<QString> base = CodeOrAsk(kBaseCurrency, kStepNotDone.Text());
    FrameTimer frames;
    bool written = bool(base);
    const auto add = [&](const ExchangeLine& line) {
        if (!written) // one question, or one box, for the whole report
            return;
        if (frames.Due())
            show_title(line.mu_dari + " >> " + line.mu_ke + "  (" + day.ToText() + ')');
        const Result<std::vector<Movement>> movements = MovementsOf(line, base->trimmed(), day);
        written = movements && std::ranges::all_of(*movements, [&](const Movement& movement) {
                      return Append(owner, movement);
                  });
    };
    const auto counts = [&] { return written && VOCheckUserProtect(kTransa); };
    const Result<bool> found = written ? ForEachCountedLine({day, day}, counts, add) : false;

    VOCommitDB(kQZTransa);
    VOCloseArea(kQZTransa);
    if (!written || !found)
        return Filled::Failed;
    return *found ? Filled::Something : Filled::Nothing;
}
