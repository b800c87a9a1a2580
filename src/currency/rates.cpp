#include "currency/rates.h"

#include "currency/conversion.h"
#include "currency/records.h"
#include "data/db_mauang.h"
#include "data/records.h"
#include "data/table_access.h"
#include "foundation/boxes.h"
#include "foundation/language.h"

namespace {

/// Descending, so a soft seek that misses its date stops on the next older row.
const QString kByCurrencyAndDate = "MU_TGL";

QString Key(int currency_id, Date date) {
    return IDKey(kKursMa, "MAUANG_ID", currency_id) + date.ToSortable();
}

QString RowFault(const Rates& rates) {
    if (rates.date.IsEmpty())
        return Tr("Tanggal tidak boleh kosong !", "The date cannot be empty !");
    const QString fault = RateFault(rates.buying);
    return fault.isEmpty() ? RateFault(rates.selling) : fault;
}

} // namespace

Result<std::vector<Rates>> RateHistoryOrAsk(int currency_id, Date date, int count, const QString& if_not) {
    const PositionGuard guard(kKursMa, kByCurrencyAndDate);
    std::vector<Rates> rows;
    VU_TRY(SeekOrAsk(kKursMa, Key(currency_id, date), if_not, true));
    while (!kKursMa->Eof() && kKursMa.Int("MAUANG_ID") == currency_id) {
        rows.push_back({kKursMa.Number("KURS_BELI"), kKursMa.Number("KURS_JUAL"), kKursMa.Day("TANGGAL")});
        if (std::ssize(rows) >= count)
            break;
        // A history cut short would read as one that has no older rows.
        VU_TRY(SkipOrAsk(kKursMa, if_not));
    }
    return rows;
}

Result<Rates> RatesOnOrAsk(int currency_id, Date date, const QString& if_not) {
    if (currency_id == kBaseCurrency)
        return Rates{1, 1};
    const Result<std::vector<Rates>> newest = RateHistoryOrAsk(currency_id, date, 1, if_not);
    VU_TRY(newest);
    return newest->empty() ? Rates() : newest->front();
}

Result<Decimal> Get_KursBeli(int currency_id, Date date, const QString& if_not) {
    const Result<Rates> rates = RatesOnOrAsk(currency_id, date, if_not);
    VU_TRY(rates);
    return rates->buying;
}

QString RateFault(const Decimal& rate) {
    if (rate <= 0)
        return Tr("Kurs harus lebih dari 0 !", "The rate must be above 0 !");
    return rate > kLargestRate ? Tr("Kurs terlalu besar !", "The rate is too large !") : QString();
}

bool SaveRates(QObject* owner, int currency_id, const Rates& rates) {
    if (const QString fault = RowFault(rates); !fault.isEmpty()) {
        BoxError(owner, fault);
        return false;
    }
    const PositionGuard guard(kKursMa, kByCurrencyAndDate);
    const Result<bool> found = SeekOrAsk(kKursMa, Key(currency_id, rates.date), kNothingSavedYet.Text());
    if (!found)
        return false;
    return WriteRecord(kKursMa, owner, !*found, [&] {
        VOFieldsPut(kKursMa, {{"MAUANG_ID", currency_id},
                              {"TANGGAL", rates.date},
                              {"KURS_BELI", rates.buying},
                              {"KURS_JUAL", rates.selling}});
        return true;
    });
}

bool DeleteRates(QObject* owner, int currency_id, Date date) {
    const PositionGuard guard(kKursMa, kByCurrencyAndDate);
    const Result<bool> found = SeekOrAsk(kKursMa, Key(currency_id, date), kNothingDeleted.Text());
    return found && (!*found || DeleteRecord(kKursMa, owner));
}
