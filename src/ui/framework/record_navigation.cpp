#include <QScopedValueRollback>

#include "data/table_access.h"
#include "foundation/user_interface.h"
#include "ui/framework/dialog_window.h"

namespace {

/// What No leaves where another computer's latch keeps a move out.
const Bilingual kRecordStays = {"jendela tetap pada data yang ditampilkan.",
                                "the window stays on the record it shows."};

} // namespace

// Where another computer's latch keeps a move out and the user answers No, the window stays on the record it
// shows, and the area goes back there as far as it can without asking again.
void DialogWindow::PBMoveRecord(RecordButton button, const Area& area, bool new_record,
                                const QString& order) {
    using enum RecordButton;
    if (navigating_ || (new_record && (button == PBGoNext || button == PBGoBottom))) {
        return;
    }
    const QScopedValueRollback navigating(navigating_, true);
    const WaitPointer wait;
    const QString if_not = kRecordStays.Text();
    PositionGuard shown(area);
    // The end of file is a place to come back to, but no record that a move to a record could reach.
    const auto go_back = [&, at_end = area->Eof(), record = area->Record()]() -> Status {
        if (!at_end) {
            return GotoOrAsk(area, record, if_not);
        }
        VU_TRY(GoBottomOrAsk(area, if_not));
        VU_TRY(SkipOrAsk(area, if_not));
        area->SetFound(false);
        return {};
    };
    Status moved;
    if (area->OrderName().compare(order, Qt::CaseInsensitive) != 0) {
        VOSetOrder(area, order);
        moved = go_back();
    }

    if (moved) {
        switch (new_record && button == PBGoPrevious ? PBGoBottom : button) {
            case PBGoTop: moved = GoTopOrAsk(area, if_not); break;
            case PBGoPrevious: moved = SkipOrAsk(area, if_not, -1); break;
            case PBGoNext: moved = SkipOrAsk(area, if_not); break;
            case PBGoBottom: moved = GoBottomOrAsk(area, if_not); break;
        }
    }

    const bool forward = button == PBGoTop || button == PBGoNext;
    const auto ran_out = [&] { return forward ? area->Eof() : area->Bof(); };
    bool accepted = moved && PBMoveRecordPre();
    while (moved && !accepted && !ran_out()) {
        moved = SkipOrAsk(area, if_not, forward ? 1 : -1);
        accepted = moved && !ran_out() && PBMoveRecordPre();
    }
    if (moved && !accepted && !(forward && area->Eof())) {
        moved = go_back();
    }
    if (!moved) {
        return;
    }
    shown.Release();
    RefreshData();
}
