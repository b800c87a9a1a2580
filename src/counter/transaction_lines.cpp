#include "counter/transaction_lines.h"

#include "platform/runtime/text.h"

namespace {

using enum Value::Type;

QString Trimmed(const Value& text) {
    return RTrim(text.AsText());
}

} // namespace

Totals CalcTotal(std::span<const ExchangeLine> lines) {
    std::vector<CurrencyTotal> nets;
    const auto add = [&nets](const QString& code, const Decimal& amount) {
        const auto net = std::ranges::find(nets, code, &CurrencyTotal::mu_c);
        if (net == nets.end()) {
            nets.push_back({code, amount});
        } else {
            net->mu_nilai += amount;
        }
    };
    for (const ExchangeLine& line : lines) {
        if (!line.hapus) {
            add(line.mu_dari, line.mu_dari_n);
            add(line.mu_ke, -line.mu_ke_n);
        }
    }

    Totals totals;
    for (const auto& [code, net] : nets) {
        if (!net.IsZero()) {
            (net.IsNegative() ? totals.bayar : totals.terima).push_back({code, net.Abs()});
        }
    }
    return totals;
}

BASTransaksi::BASTransaksi()
    : BArrayServer({{"MU_DARI", Text, 3},
                    {"MU_DARI_N", Number, 15, 2},
                    {"KURS", Number, 11, 4},
                    {"MU_KE", Text, 3},
                    {"MU_KE_N", Number, 15, 2},
                    {"CATATAN", Text, 30},
                    {"RECORD", Number, 9},
                    {"HAPUS", Logic, 1}}) {}

void BASTransaksi::Add(const ExchangeLine& line) {
    Append({line.mu_dari, line.mu_dari_n, line.kurs, line.mu_ke, line.mu_ke_n, line.catatan, line.record,
            line.hapus});
}

std::vector<ExchangeLine> BASTransaksi::Lines() const {
    std::vector<ExchangeLine> lines;
    for (int position = 1; position <= LastRec(); ++position) {
        const gui::ServerRow row = Row(position);
        lines.push_back({Trimmed(row["MU_DARI"]), row["MU_DARI_N"].AsNumber(), row["KURS"].AsNumber(),
                         Trimmed(row["MU_KE"]), row["MU_KE_N"].AsNumber(), Trimmed(row["CATATAN"]),
                         row["RECORD"].AsInt(), row["HAPUS"].AsLogic()});
    }
    return lines;
}

void BASTransaksi::ToggleRemoval() {
    if (FieldGet("RECORD").AsInt() > 0) {
        FieldPut("HAPUS", !FieldGet("HAPUS").AsLogic());
    } else {
        Delete();
    }
}

void BASTransaksi::RemoveAll() {
    const gui::SuspendedNotification quiet(*this);
    // From the last up, so that a removal moves none of the lines still to come.
    for (int position = LastRec(); position >= 1; --position) {
        GoTo(position);
        if (!FieldGet("HAPUS").AsLogic()) {
            ToggleRemoval();
        }
    }
}

BASTransaksiTotal::BASTransaksiTotal() : BArrayServer({{"MU_C", Text, 3}, {"MU_NILAI", Number, 15, 2}}) {}

void BASTransaksiTotal::Assign(std::span<const CurrencyTotal> totals) {
    const gui::SuspendedNotification quiet(*this);
    Zap();
    for (const auto& [code, amount] : totals) {
        Append({code, amount});
    }
}

std::vector<CurrencyTotal> BASTransaksiTotal::Amounts() const {
    std::vector<CurrencyTotal> totals;
    for (int position = 1; position <= LastRec(); ++position) {
        totals.push_back({Trimmed(Row(position)["MU_C"]), Row(position)["MU_NILAI"].AsNumber()});
    }
    return totals;
}
