#include "currency/opening_cash.h"

#include "currency/records.h"
#include "data/table_access.h"
#include "foundation/boxes.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "platform/runtime/text.h"

namespace {

const QString kByUserAndDate = "SECURI_TGL";

bool Seek(Date date, const QString& code) {
    return VOSeek(kKasAwl, IDKey(kKasAwl, "SECURI_ID", UserActiveGet()) + date.ToSortable() +
                               PadR(Upper(code), VOFieldLen(kKasAwl, "MU")));
}

} // namespace

Decimal OpeningCash(Date date, const QString& currency_code) {
    const PositionGuard guard(kKasAwl, kByUserAndDate);
    return Seek(date, currency_code) ? kKasAwl.Number("AWAL") : Decimal();
}

bool SaveOpeningCash(QObject* owner, Date date, const QString& currency_code, const Decimal& amount) {
    if (amount.IsNegative()) {
        BoxError(owner, Tr("Kas awal tidak boleh minus !", "The opening cash cannot be negative !"));
        return false;
    }
    const PositionGuard guard(kKasAwl, kByUserAndDate);
    const bool is_new = !Seek(date, currency_code);
    if (amount.IsZero())
        return is_new || DeleteRecord(kKasAwl, owner);
    return WriteRecord(kKasAwl, owner, is_new, [&] {
        VOFieldsPut(
            kKasAwl,
            {{"SECURI_ID", UserActiveGet()}, {"TANGGAL", date}, {"MU", currency_code}, {"AWAL", amount}});
        return true;
    });
}
