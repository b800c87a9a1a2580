#include "counter/menu_reports.h"

#include "counter/cash_totals.h"
#include "counter/movements.h"
#include "counter/win_tanggal.h"
#include "data/user_accounts.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "foundation/user_interface.h"
#include "platform/system/files.h"
#include "reports/crpe_xi.h"
#include "reports/rp3_print.h"
#include "reports/work_tables.h"
#include "ui/framework/win_process.h"

namespace {

std::optional<Date> AskDay(Window& owner) {
    WinTanggal1 dialog(&owner);
    dialog.Show();
    return dialog.Result() == 1 ? std::optional(dialog.dTanggal) : std::nullopt;
}

std::optional<Period> AskPeriod(Window& owner) {
    WinTanggal2 dialog(&owner);
    dialog.Show();
    return dialog.Result() == 1 ? std::optional(Period{dialog.dTanggal1, dialog.dTanggal2}) : std::nullopt;
}

/// Runs `fill` behind a progress box, which owns its messages. False, after a box, unless there is something
/// to report.
bool Prepare(Window& owner, const std::function<Filled(QObject* box, const ShowTitle&)>& fill) {
    WinProcess box(&owner);
    box.Show();
    const Filled filled = fill(&box, [&box](const QString& title) {
        box.ShowCaption(title);
        PumpEvents();
    });
    box.EndDialog();
    if (filled == Filled::Nothing)
        BoxError(&owner, Tr("Tidak ditemukan data pada tanggal tersebut !", "No data on specific date !"));
    return filled == Filled::Something;
}

bool PrepareTotals(Window& owner, TotalsKind kind, Period period) {
    return Prepare(owner,
                   [&](QObject* box, const ShowTitle& show) { return FillTotals(box, kind, period, show); });
}

/// `name` is the caption, and names the layout's file.
void Preview(Window& owner, const QString& name, const ReportParameters& variables,
             const TableFolders& elsewhere = {}) {
    const QString file = sys::JoinPath(Ret_Dir_Report(), name + ".rp3");
    RP3Cetak(&owner, file, name, Ret_Dir_DB(), kToPreview, {}, false, variables, elsewhere);
}

/// Over the rows that PrepareTotals wrote here, whatever another computer's report has written since.
void PreviewTotals(Window& owner, const QString& name, const ReportParameters& variables) {
    Preview(owner, name, variables, {{TableFileName(kTotTra), OwnTotalsFolder()}});
}

void PreviewDetail(Window& owner, const QString& name) {
    if (const auto period = AskPeriod(owner)) {
        Preview(owner, name,
                {{"TanggalDari", period->first},
                 {"TanggalSD", period->last},
                 {"AktifUser", UserActiveGet()},
                 {"ProtectUser", IsShowOnlyUser()}});
    }
}

void PreviewCash(Window& owner, TotalsKind kind, const QString& name) {
    const auto day = AskDay(owner);
    if (day && PrepareTotals(owner, kind, {*day, *day}))
        PreviewTotals(owner, name, {{"Tanggal", *day}, {"AktifUser", UserActiveGet()}});
}

bool PrepareExport(Window& owner, const QString& folder, Date day) {
    return RepDB_Kontro(owner, folder, LanguageGet(), day, day, 0) &&
           RepDB_MaUang(owner, folder, true, day) && RepDB_TransaPre(owner, folder) &&
           Prepare(owner, [&](QObject* box, const ShowTitle& show) { return FillMovements(box, day, show); });
}

} // namespace

void Menu_CetakRincian(Window& owner) {
    PreviewDetail(owner, "Form Rincian Transaksi");
}

void Menu_CetakRincianBatal(Window& owner) {
    PreviewDetail(owner, "Form Rincian Transaksi Batal");
}

void Menu_CetakTotal(Window& owner) {
    if (!HasTransactions().ValueOr(false))
        return;
    const auto period = AskPeriod(owner);
    if (period && PrepareTotals(owner, TotalsKind::Transactions, *period))
        PreviewTotals(owner, "Form Total Transaksi",
                      {{"TanggalDari", period->first}, {"TanggalSD", period->last}});
}

void Menu_CetakLaporanKas(Window& owner) {
    PreviewCash(owner, TotalsKind::OwnCash, "Form Laporan Kas");
}

void Menu_CetakLaporanKasPerUser(Window& owner) {
    if (!IsShowOnlyUser())
        PreviewCash(owner, TotalsKind::CashPerUser, "Form Laporan Kas Per User");
}

void Menu_ExportRincian(Window& owner) {
    const QString folder = Ret_Dir_RepDB();
    if (!HasTransactions().ValueOr(false) || !sys::MakeFolders(folder))
        return;
    const auto day = AskDay(owner);
    if (!day || !PrepareExport(owner, folder, *day))
        return;

    const WaitPointer waiting;
    CRPEXI report(&owner);
    report.ReportFile(sys::JoinPath(Ret_Dir_Report(), "Export Rincian Transaksi.rpt"));
    report.DBLocation(folder);
    report.ExportTo();
}
