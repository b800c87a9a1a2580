#include "ui/browse/lv_column_do.h"

#include "foundation/boxes.h"
#include "foundation/numbers.h"
#include "foundation/system_info.h"
#include "foundation/user_interface.h"
#include "platform/runtime/picture.h"
#include "ui/lists/list_view.h"

LVColumnDo::LVColumnDo(ListView& list)
    : DialogWindow(&list, {"LVColumnDo", 188, 60, "ListView Column Do..."}), list_(list) {
    setWindowIcon(NamedIcon("Icon_Windows"));
    OfferColumns(oDCLVColumn, list);
    CheckState();
}

void LVColumnDo::Event_ComboBox(Control& combo) {
    if (Shown() && &combo == &oDCLVColumn) {
        CheckState();
    }
}

Decimal LVColumnDo::Calculate() const {
    const WaitPointer waiting;
    const int column = list_.GetColumnID(oDCLVColumn.Value().AsText());
    ColumnTally tally;
    for (const int row : list_.SelectedRows()) {
        tally.Add(list_.aDataLV()[row - 1].cells.at(column - 1));
    }
    return tally.ResultValue(oDCToDo.Operation());
}

void LVColumnDo::ButtonOk() {
    const Decimal result = Calculate();
    BoxInfo(this, "To-Do", oDCToDo.TextValue().remove(u':') + "Final : " + VOSetOutput(result));
    VOClipboardCopy(NTrim(result));
}
