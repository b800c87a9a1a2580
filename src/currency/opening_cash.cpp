#include "currency/opening_cash.h"

#include "currency/records.h"
#include "data/table_access.h"
#include "foundation/boxes.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "platform/runtime/text.h"

namespace {

const QString kByUserAndDate = "SECURI_TGL";

Result<bool> Seek(Date date, const QString& code, const QString& if_not) {
    return SeekOrAsk(kKasAwl,
                     IDKey(kKasAwl, "SECURI_ID", UserActiveGet()) + date.ToSortable() +
                         PadR(Upper(code), VOFieldLen(kKasAwl, "MU")),
                     if_not);
}

} // namespace

Result<Decimal> OpeningCashOrAsk(Date date, const QString& currency_code, const QString& if_not) {
    const PositionGuard guard(kKasAwl, kByUserAndDate);
    const Result<bool> found = Seek(date, currency_code, if_not);
    VU_TRY(found);
    return *found ? kKasAwl.Number("AWAL") : Decimal();
}

bool SaveOpeningCash(QObject* owner, Date date, const QString& currency_code, const Decimal& amount) {
    if (amount.IsNegative()) {
        BoxError(owner, Tr("Kas awal tidak boleh minus !", "The opening cash cannot be negative !"));
        return false;
    }
    const PositionGuard guard(kKasAwl, kByUserAndDate);
    const Result<bool> found = Seek(date, currency_code, kNothingSavedYet.Text());
    if (!found)
        return false;
    const bool is_new = !*found;
    if (amount.IsZero())
        return is_new || DeleteRecord(kKasAwl, owner);
    return WriteRecord(kKasAwl, owner, is_new, [&] {
        VOFieldsPut(
            kKasAwl,
            {{"SECURI_ID", UserActiveGet()}, {"TANGGAL", date}, {"MU", currency_code}, {"AWAL", amount}});
        return true;
    });
}
