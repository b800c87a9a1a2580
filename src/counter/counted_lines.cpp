#include "counter/counted_lines.h"

#include "data/table_access.h"
#include "foundation/boxes.h"
#include "foundation/language.h"

namespace {

void VisitLines(const Decimal& id, const std::function<void(const ExchangeLine&)>& visit) {
    for (bool on = VOSeek(kTranEx, id); on && kTranEx.Number("TRANSA_ID") == id; on = VOSkip(kTranEx)) {
        visit({kTranEx.Text("MU_DARI"), kTranEx.Number("MU_DARI_N"), kTranEx.Number("MU_KURS"),
               kTranEx.Text("MU_KE"), kTranEx.Number("MU_KE_N")});
    }
}

} // namespace

bool HasTransactions() {
    const PositionGuard guard(kTransa, "TANGGAL");
    return VOGoTop(kTransa) && !kTransa->Eof();
}

bool ForEachCountedLine(Period period, const std::function<bool()>& counts,
                        const std::function<void(const ExchangeLine&)>& visit) {
    const PositionGuard guard(kTransa, "TANGGAL");
    VOSetOrder(kTranEx, "TRANSA_ID");

    bool found = false;
    VOSeek(kTransa, period.first, true);
    for (bool on = true; on && !kTransa->Eof() && kTransa.Day("TANGGAL") <= period.last;
         on = VOSkip(kTransa)) {
        if (!kTransa.Text("ALS_BATAL").isEmpty() || !counts())
            continue;
        found = true;
        VisitLines(kTransa.Number("ID"), visit);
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
