#include "maintenance/old_data.h"

#include "data/db_kontro.h"
#include "data/progress_view.h"
#include "data/sales_rewrite.h"
#include "data/table_access.h"
#include "data/table_structure.h"
#include "maintenance/pack.h"
#include "platform/system/clock.h"

namespace {

/// Visits the records dated up to that day, oldest first, until a visit fails.
bool ForEachUntil(const Area& area, Date last_day, ProgressView& progress,
                  const std::function<bool()>& visit) {
    VOSetOrder(area, "TANGGAL");
    bool going = VOGoTop(area);
    for (Date shown; going && !area->Eof() && area.Day("TANGGAL") <= last_day;
         going = visit() && VOSkip(area)) {
        if (const Date day = area.Day("TANGGAL"); std::exchange(shown, day) != day)
            progress.ShowInfo("Delete data on: " + day.ToText());
    }
    return going;
}

bool DeleteLinesOfHeader(QObject* owner) {
    const Decimal id = kTransa.Number("ID");
    if (!VOSeek(kTranEx, id))
        return true;
    while (!kTranEx->Eof() && kTranEx.Number("TRANSA_ID") == id) {
        if (!VODelete(kTranEx, owner) || !VOSkip(kTranEx))
            return false;
    }
    return true;
}

} // namespace

bool CanClearUntil(Date last_day) {
    return last_day > DBKontroGet().dHapusData && last_day < sys::Today();
}

bool IsAnyDataUntil(Date last_day) {
    return std::ranges::any_of(std::array{kTransa, kKasAwl}, [&](const Area& area) {
        const PositionGuard guard(area, "TANGGAL");
        return VOGoTop(area) && !area->Eof() && area.Day("TANGGAL") <= last_day;
    });
}

bool ClearOldData(QObject* owner, Date last_day, ProgressView& progress) {
    const auto clear = [&](const Area& area) {
        return ForEachUntil(area, last_day, progress, [&] { return VODelete(area, owner); }) &&
               PackInPlace(area, owner);
    };
    // Before the first delete: a change put back afterwards would bring back lines of a cleared sale.
    if (!PutBackBeforeRewrite(owner))
        return false;
    // All the lines are gone before the first header goes: only its header leads another run to a line.
    VOSetOrder(kTranEx, "TRANSA_ID");
    if (!ForEachUntil(kTransa, last_day, progress, [&] { return DeleteLinesOfHeader(owner); }) ||
        !PackInPlace(kTranEx, owner) || !clear(kTransa) || !clear(kKasAwl))
        return false;
    // Only once all is gone: the next start then knows that nothing up to this day is left.
    VOFieldPut(kKontro, "HAPUS_DATA", last_day);
    if (!VOCommitDB(kKontro))
        return false;
    DBKontroGet().dHapusData = last_day;
    return true;
}
