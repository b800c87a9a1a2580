#include "ui/framework/export_db.h"

#include <QScopeGuard>

#include "data/open.h"
#include "data/position.h"
#include "data/record_helpers.h"
#include "data/records.h"
#include "foundation/file_operations.h"
#include "foundation/user_interface.h"
#include "platform/system/files.h"
#include "ui/framework/dialog_window.h"
#include "ui/framework/win_process.h"

namespace {

const Area kExport = "EXPDATA";
constexpr char kWorkFile[] = "TEMP.DBF";

void Show(const ExportProgress& progress, qint64 percent, const QString& text) {
    progress.bar->setValue(int(percent));
    if (progress.info)
        progress.info->Caption(text);
}

/// Lets the user work, which may move the area. False when it has been closed meanwhile.
bool PumpInPlace(const Area& area) {
    {
        const PositionGuard place(area);
        PumpEvents();
    }
    return area.IsOpen();
}

/// False when the source could not be read on; being stopped by the window is no failure.
bool CopyRecords(DialogWindow& window, const Area& area, const ExportProgress& progress) {
    const table::Structure fields = area->Fields();
    const Result<int> total_read = area->Order() == 0
                                       ? RecordCountOrAsk(area, kStepNotDone.Text())
                                       : OrderKeyCountOrAsk(area, VOOrderName(area), kStepNotDone.Text());
    if (!total_read)
        return false;
    const qint64 total = *total_read;
    const QString lead = progress.prefix.isEmpty() ? QString() : progress.prefix + " ";
    Show(progress, 0, "...");
    bool moved = VOGoTop(area);
    for (qint64 done = 1; moved && !area->Eof() && window.lContinueProcess; ++done) {
        if (!PumpInPlace(area))
            return false;
        Show(progress, total == 0 ? 0 : done * 100 / total,
             lead + QString("Process No. %1 / %2").arg(done).arg(total));
        VOAppend(kExport, &window, false, true);
        VOFieldGetPutEx(kExport, area, fields);
        moved = VOSkip(area);
    }
    return moved;
}

/// Tables of one base name share their memo and index files.
bool HoldsSource(const QString& dir, const Area& area) {
    const QString source = area->Path();
    return VOFile(dir + TableFileName(area)) ||
           (sys::BaseNameOf(source).compare(area.Alias(), Qt::CaseInsensitive) == 0 &&
            sys::IsSameFile(dir + sys::FileNameOf(source), source));
}

/// The old target's index and memo file do not fit the new one.
void Publish(QObject* owner, const QString& work_file, const QString& target) {
    if (!VOFRename(owner, work_file, target))
        return;
    VOFErase(owner, sys::WithExtension(target, ".CDX"));
    const QString memo = sys::WithExtension(work_file, ".FPT");
    if (VOFile(memo))
        VOFRename(owner, memo, sys::WithExtension(target, ".FPT"));
    else
        VOFErase(owner, sys::WithExtension(target, ".FPT"));
}

} // namespace

void ExportDB(DialogWindow& window, const Area& area, const std::variant<QString, int>& order,
              const QString& folder, ExportProgress progress, const table::Structure& extra) {
    const QString dir = VORetFullPath(folder), target = dir + area.Alias() + ".DBF";
    if (kExport.IsOpen()) {
        BoxError(&window, Tr("Ekspor lain masih berjalan !", "Another export is still running !"));
        return;
    }
    if (HoldsSource(dir, area)) {
        BoxError(&window,
                 Tr("Tidak bisa mengekspor ke folder data : ", "Cannot export into a data folder : ") +
                     sys::Shown(dir));
        return;
    }

    std::optional<WinProcess> box;
    const auto end_box = qScopeGuard([&] {
        if (box)
            box->EndDialog();
    });
    if (!progress.bar) {
        box.emplace(&window);
        box->oDCInfo1.Caption("Exporting Table/Database");
        box->Show();
        progress.bar = &box->oDCProgressBar;
        progress.info = &box->oDCInfo2;
    }
    table::Structure structure = area->Fields();
    structure.insert(structure.end(), extra.begin(), extra.end());
    if (!VOCreate(&window, dir + kWorkFile, structure) || !VOOpen(kWorkFile, kExport, {}, dir, false))
        return;
    std::visit([&](const auto& tag) { VOSetOrder(area, tag); }, order);
    const int refusals = LatchRefusalsAnswered();
    const bool is_copied = CopyRecords(window, area, progress);
    const bool is_closed = VOCloseArea(kExport);
    if (is_closed && is_copied) {
        Publish(&window, dir + kWorkFile, target);
        return;
    }
    // Nothing of an export that did not end stays beside the target.
    if (const QString work_file = dir + kWorkFile; is_closed && VOFErase(&window, work_file))
        VOFErase(&window, sys::WithExtension(work_file, ".FPT"));
    // Where the user dropped it at the question, that was the one box.
    if (LatchRefusalsAnswered() == refusals)
        BoxError(&window, Tr("Ekspor gagal : ", "Export failed : ") + sys::Shown(target));
}
