#include "counter/cash_totals.h"

#include <QScopeGuard>
#include <map>

#include "data/frame_timer.h"
#include "data/index_creation.h"
#include "data/index_definitions.h"
#include "data/open.h"
#include "data/table_access.h"
#include "data/table_structure.h"
#include "data/user_accounts.h"
#include "foundation/error_handler.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "platform/system/files.h"
#include "reports/work_tables.h"

namespace {

const Area kOwnTotals = "OWNTOTAL";

/// Adds up in memory, so that the table is written once for each row rather than twice for each line.
class Tally {
public:
    explicit Tally(TotalsKind kind) : kind_(kind) {}

    // Each tells whether it found anything, or gives the refusal of another computer's latch.
    Result<bool> AddTransactions(Period period, const ShowTitle& show_title);
    Result<bool> AddOpeningCash(Date day);

    /// Appends the rows to the open `area`.
    bool Write(const Area& area, QObject* owner) const;

private:
    using Key = std::tuple<QString, Date, int>; ///< currency, day, user

    struct Amounts {
        Decimal awal;   ///< the opening cash
        Decimal debet;  ///< received
        Decimal kredit; ///< paid
    };

    bool HeaderCounts() const;
    bool Covers(int user) const { return kind_ != TotalsKind::OwnCash || user == UserActiveGet(); }
    Amounts& Row(const QString& currency, Date day, int user) {
        return rows_[{currency, day, kind_ == TotalsKind::CashPerUser ? user : 0}];
    }

    TotalsKind kind_;
    std::map<Key, Amounts> rows_;
};

bool Tally::HeaderCounts() const {
    if (kind_ == TotalsKind::CashPerUser)
        return true;
    return VOCheckUserProtect(kTransa) && Covers(kTransa.Int("INPUT_OLEH"));
}

Result<bool> Tally::AddTransactions(Period period, const ShowTitle& show_title) {
    FrameTimer frames;
    const auto add = [&](const ExchangeLine& line) {
        const Date day = kTransa.Day("TANGGAL");
        const int user = kTransa.Int("INPUT_OLEH");
        const auto row_of = [&](const QString& currency) -> Amounts& {
            if (frames.Due())
                show_title(currency + "  (" + day.ToText() + ')');
            return Row(currency, day, user);
        };
        row_of(line.mu_dari).debet += line.mu_dari_n;
        row_of(line.mu_ke).kredit += line.mu_ke_n;
    };
    return ForEachCountedLine(
        period, [this] { return HeaderCounts(); }, add);
}

Result<bool> Tally::AddOpeningCash(Date day) {
    const PositionGuard guard(kKasAwl, "TANGGAL");
    const Result<bool> sought = SeekOrAsk(kKasAwl, day, kStepNotDone.Text());
    VU_TRY(sought);
    bool found = false;
    while (*sought && kKasAwl.Day("TANGGAL") == day) {
        if (const int user = kKasAwl.Int("SECURI_ID"); Covers(user)) {
            Row(kKasAwl.Text("MU"), day, user).awal = kKasAwl.Number("AWAL");
            found = true;
        }
        VU_TRY(SkipOrAsk(kKasAwl, kStepNotDone.Text()));
    }
    return found;
}

bool Tally::Write(const Area& area, QObject* owner) const {
    return std::ranges::all_of(rows_, [&](const auto& row) {
        const auto& [currency, day, user] = row.first;
        const auto& [awal, debet, kredit] = row.second;
        return AppendReportRow(area, owner,
                               {{"TANGGAL", day},
                                {"MAUANG", currency},
                                {"USER", user},
                                {"AWAL", awal},
                                {"DEBET", debet},
                                {"KREDIT", kredit}});
    });
}

/// The same rows in a table of M_TOTTRA's name, fields and tags in OwnTotalsFolder.
bool WriteOwnCopy(QObject* owner, const Tally& tally, const table::Structure& structure) {
    const QString folder = OwnTotalsFolder(), file = folder + TableFileName(kTotTra);
    if (!sys::MakeFolders(folder) || !VOCreate(owner, file, structure) ||
        !VOOpen(file, kOwnTotals, {}, folder, false))
        return false;
    const auto closing = qScopeGuard([] { VOCloseArea(kOwnTotals); });
    if (!IndexCreateOrders(kOwnTotals, owner, nullptr, DBIndex::Index_M_TotTra(),
                           sys::WithExtension(file, ".CDX")) ||
        !tally.Write(kOwnTotals, owner))
        return false;
    VOCommitDB(kOwnTotals);
    return true;
}

} // namespace

QString OwnTotalsFolder() {
    return Ret_Dir_RepDB();
}

Filled FillTotals(QObject* owner, TotalsKind kind, Period period, const ShowTitle& show_title) {
    // Another computer making its cash report at the same moment holds the table: No makes none here.
    {
        const OpenRefusalDrops drops(kReportNotMade.Text());
        if (!VOOpen(TableFileName(kTotTra), kTotTra, {}, Ret_Dir_DB(), false))
            return Filled::Failed;
    }
    const auto closing = qScopeGuard([] { VOCloseArea(kTotTra); });
    VOSetOrder(kTotTra, kind == TotalsKind::CashPerUser ? "MU_TGL_USR" : "MU_TGL");
    if (const Status emptied = kTotTra->Zap(); !emptied)
        RaiseError(emptied.Error(), "Zap", &*kTotTra);

    // Kept out by another computer's latch, nothing is reported, never fewer rows: the question has said so.
    Tally tally(kind);
    const Result<bool> transactions = tally.AddTransactions(period, show_title);
    if (!transactions)
        return Filled::Failed;
    bool found = *transactions;
    if (kind != TotalsKind::Transactions) {
        show_title(Tr("Ambil Saldo Awal Kas...", "Retrieve Beginning Balance of Cash ..."));
        const Result<bool> opening_cash = tally.AddOpeningCash(period.first);
        if (!opening_cash)
            return Filled::Failed;
        found |= *opening_cash;
    }
    if (!tally.Write(kTotTra, owner))
        return Filled::Failed;
    VOCommitDB(kTotTra);
    const table::Structure structure = VORetAllStruct(kTotTra);
    VOCloseArea(kTotTra);
    // From the rows in memory, with M_TOTTRA let go: whatever another computer's report writes there since,
    // the copy is this run's.
    if (!WriteOwnCopy(owner, tally, structure))
        return Filled::Failed;
    return found ? Filled::Something : Filled::Nothing;
}
