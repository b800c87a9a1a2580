#include <QScopedValueRollback>

#include "data/table_access.h"
#include "foundation/user_interface.h"
#include "ui/framework/dialog_window.h"

void DialogWindow::PBMoveRecord(RecordButton button, const Area& area, bool new_record,
                                const QString& order) {
    using enum RecordButton;
    if (navigating_ || (new_record && (button == PBGoNext || button == PBGoBottom))) {
        return;
    }
    const QScopedValueRollback navigating(navigating_, true);
    const WaitPointer wait;
    // The end of file is a place to come back to, but no record that VOGoto could reach.
    const auto go_back = [&area, at_end = area->Eof(), record = area->Record()] {
        at_end ? VOSeekFailed(area) : VOGoto(area, record, true);
    };
    if (area->OrderName().compare(order, Qt::CaseInsensitive) != 0) {
        VOSetOrder(area, order);
        go_back();
    }

    switch (new_record && button == PBGoPrevious ? PBGoBottom : button) {
        case PBGoTop: VOGoTop(area); break;
        case PBGoPrevious: VOSkip(area, -1); break;
        case PBGoNext: VOSkip(area); break;
        case PBGoBottom: VOGoBottom(area); break;
    }

    const bool forward = button == PBGoTop || button == PBGoNext;
    const auto ran_out = [&] { return forward ? area->Eof() : area->Bof(); };
    bool accepted = PBMoveRecordPre();
    while (!accepted && !ran_out() && VOSkip(area, forward ? 1 : -1)) {
        accepted = !ran_out() && PBMoveRecordPre();
    }
    if (!accepted && !(forward && area->Eof())) {
        go_back();
    }
    RefreshData();
}
