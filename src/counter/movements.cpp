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
    Decimal amount, rate;
    bool bought;
};

/// A currency that has since been deleted counts as an ordinary one.
bool Multiplies(const DBMaUang& currency) {
    return currency.lMUKali || currency.dwID == 0;
}

/// The rate, quoted as the paid currency's rates are, at which what was paid is worth what was received.
Decimal MatchingRate(const ExchangeLine& line, const Decimal& buying_rate) {
    const DBMaUang received = Return_DBMaUangEx(line.mu_dari), paid = Return_DBMaUangEx(line.mu_ke);
    // One UNIT of the paid currency is worth `worth` ÷ `per` in the base currency.
    Decimal worth = line.mu_dari_n * paid.dwUnit, per = line.mu_ke_n * received.dwUnit;
    Decimal& rated = Multiplies(received) ? worth : per;
    rated = rated * buying_rate;
    return Multiplies(paid) ? VODivide(worth, per, kRateDecimals) : VODivide(per, worth, kRateDecimals);
}

/// The refusal where the user would not wait for another computer's latch on the rates.
Result<std::vector<Movement>> MovementsOf(const ExchangeLine& line, const QString& base, Date day) {
    using Movements = std::vector<Movement>;
    if (line.mu_dari.trimmed() == base)
        return Movements{{line.mu_ke, line.mu_ke_n, line.kurs, false}};
    if (line.mu_ke.trimmed() == base)
        return Movements{{line.mu_dari, line.mu_dari_n, line.kurs, true}};
    const Result<Rates> rates = RatesOnOrAsk(Return_DBMaUangEx(line.mu_dari).dwID, day, kStepNotDone.Text());
    VU_TRY(rates);
    const Decimal& buying_rate = rates->buying;
    return Movements{{line.mu_dari, line.mu_dari_n, buying_rate, true},
                     {line.mu_ke, line.mu_ke_n, MatchingRate(line, buying_rate), false}};
}

bool Append(QObject* owner, const Movement& movement) {
    return AppendReportRow(kQZTransa, owner,
                           {{"KONTRO", 1},
                            {"ID", kTransa.Number("ID")},
                            {"TANGGAL", kTransa.Day("TANGGAL")},
                            {"PUKUL", kTransa.Text("PUKUL")},
                            {"CATATAN", kTransa.Text("CATATAN")},
                            {"MU_ID", Return_DBMaUangEx(movement.code).dwID},
                            {"MU", movement.code},
                            {"NILAI", movement.amount},
                            {"KURS", movement.rate},
                            {"BELI", movement.bought}});
}

} // namespace

Filled FillMovements(QObject* owner, Date day, const ShowTitle& show_title) {
    const QString base = Return_MUDasar().trimmed();
    FrameTimer frames;
    bool written = true;
    const auto add = [&](const ExchangeLine& line) {
        if (frames.Due())
            show_title(line.mu_dari + " >> " + line.mu_ke + "  (" + day.ToText() + ')');
        const Result<std::vector<Movement>> movements = MovementsOf(line, base, day);
        written = written && movements;
        for (const Movement& movement : movements.ValueOr({}))
            written = written && Append(owner, movement);
    };
    const auto counts = [&] { return written && VOCheckUserProtect(kTransa); };
    const bool found = ForEachCountedLine({day, day}, counts, add);

    VOCommitDB(kQZTransa);
    VOCloseArea(kQZTransa);
    if (!written)
        return Filled::Failed;
    return found ? Filled::Something : Filled::Nothing;
}
