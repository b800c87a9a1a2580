#include "maintenance/win_hapus_data.h"

#include "data/db_kontro.h"
#include "data/open.h"
#include "data/shared_tables.h"
#include "foundation/boxes.h"
#include "foundation/dates.h"
#include "maintenance/old_data.h"
#include "platform/system/clock.h"
#include "ui/framework/win_process.h"

namespace {

constexpr int kUsualDaysKept = 30;
const Date kEarliestDay(2013, 1, 1);

/// `take` has the tables exclusively, or says why not.
void WithTablesExclusive(QWidget* owner, const std::function<bool()>& take,
                         const std::function<void()>& work) {
    if (take())
        work();
    // The settings last: while they are held alone no backup opens the tables.
    const OpenRefusalKeeps keeps(Tr("yang dihapus tetap terhapus", "what was cleared stays cleared"));
    DBSharedOpen(owner, true);
    DBKontroClose();
    DBKontroGet().LoadData();
}

Date ProposedDay() {
    const int days_kept = DBKontroGet().wSysAutoDel;
    return sys::Today() - (days_kept != 0 ? days_kept : kUsualDaysKept);
}

} // namespace

void HapusData(QWidget* owner) {
    WithTablesExclusive(
        owner, [&] { return DBKontroOpen(false) && DBSharedOpen(owner, false); },
        [&] { WinHapusData(owner).Show(); });
}

void AutoHapusData(QWidget* owner) {
    // Taking the tables exclusively and opening them again costs more than the rest of the start.
    if (DBKontroGet().wSysAutoDel == 0 || !CanClearUntil(ProposedDay()) || !IsAnyDataUntil(ProposedDay()))
        return;
    // While another copy works on the books they cannot be had alone: the clearing is left to a later start,
    // without a word, as another computer's stopped change is.
    WithTablesExclusive(
        owner, [&] { return DBTakeAlone(owner); },
        [&] {
            WinHapusData2 window(owner);
            window.Show();
            window.ButtonOkEx();
            window.ButtonTutup();
        });
}

WinHapusData::WinHapusData(QWidget* owner)
    : DialogWindow(owner, {"WinHapusData", 445, 106, {"Hapus Data s/d Tanggal", "Clear Data until Date"}}) {
    oDCTanggalEx.BeReadOnly(true);
    oDCTanggalEx.Background(Qt::red);
    oDCTanggal.SLEInfoEx(oDCTanggalEx);
    const Date cleared = DBKontroGet().dHapusData;
    oDCTanggal.SLERange(Range(cleared.IsEmpty() ? kEarliestDay : cleared + 1, sys::Today()));
}

void WinHapusData::PostInit() {
    DialogWindow::PostInit();
    oDCTanggal.Value(ProposedDay());
    oDCTanggal.SetFocus();
}

Date WinHapusData::LastDay() const {
    return oDCTanggal.Value().AsDate();
}

void WinHapusData::ButtonOk() {
    const QString question =
        Tr("Hapus Data s/d : ", "Clear Data Until : ") + RetDateString(LastDay(), kDateShort) + " ?";
    if (!CanClearUntil(LastDay()) || !BoxAsk(this, Tr("Hapus Data", "Clear Data"), question))
        return;
    if (ButtonOkEx())
        BoxInfo(this, "Berhasil", "Data telah berhasil dihapus...");
    ButtonTutup();
}

bool WinHapusData::ButtonOkEx() {
    const Date last_day = LastDay();
    if (!CanClearUntil(last_day))
        return false;
    WinProcess process(this);
    process.Show();
    return ClearOldData(&process, last_day, process);
}

WinHapusData2::WinHapusData2(QWidget* owner) : WinHapusData(owner) {
    SetStyle(gui::kNoWait);
}

Date WinHapusData2::LastDay() const {
    // Not the field's: its range may have moved the day into the period that is to be kept.
    return ProposedDay();
}
