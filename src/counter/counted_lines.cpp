#include "counter/counted_lines.h"

#include "data/table_access.h"
#include "foundation/boxes.h"
#include "foundation/language.h"

namespace {

Status VisitLines(const Decimal& id, const std::function<void(const ExchangeLine&)>& visit) {
    const Result<bool> found = SeekOrAsk(kTranEx, id, kStepNotDone.Text());
    VU_TRY(found);
    if (!*found)
        return {};
    while (kTranEx.Number("TRANSA_ID") == id) {
        visit({kTranEx.Text("MU_DARI"), kTranEx.Number("MU_DARI_N"), kTranEx.Number("MU_KURS"),
               kTranEx.Text("MU_KE"), kTranEx.Number("MU_KE_N")});
        VU_TRY(SkipOrAsk(kTranEx, kStepNotDone.Text()));
    }
    return {};
}

} // namespace

Result<bool> HasTransactions() {
    const PositionGuard guard(kTransa, "TANGGAL");
    VU_TRY(GoTopOrAsk(kTransa, kStepNotDone.Text()));
    return !kTransa->Eof();
}

Result<bool> ForEachCountedLine(Period period, const std::function<bool()>& counts,
                                const std::function<void(const ExchangeLine&)>& visit) {
    const PositionGuard guard(kTransa, "TANGGAL");
    VOSetOrder(kTranEx, "TRANSA_ID");

    bool found = false;
    VU_TRY(SeekOrAsk(kTransa, period.first, kStepNotDone.Text(), true));
    while (!kTransa->Eof() && kTransa.Day("TANGGAL") <= period.last) {
        if (kTransa.Text("ALS_BATAL").isEmpty() && counts()) {
            found = true;
            VU_TRY(VisitLines(kTransa.Number("ID"), visit));
        }
        VU_TRY(SkipOrAsk(kTransa, kStepNotDone.Text()));
    }
    return found;
}

bool AppendReportRow(const Area& table, QObject* owner,
                     std::initializer_list<std::pair<QString, Value>> values) {
    VOAppend(table, owner, false, true);
    for (const auto& [field, value] : values) {
        if (const Status put = table->Put(field, value); !put) {
            BoxError(owner, Tr("Laporan tidak dapat dibuat !", "The report cannot be made !") + "\r\n" +
                                put.Error().text);
            return false;
        }
    }
    return true;
}
