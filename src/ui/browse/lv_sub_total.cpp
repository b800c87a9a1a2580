#include "ui/browse/lv_sub_total.h"

#include <QHeaderView>
#include <map>

#include "foundation/boxes.h"
#include "foundation/numbers.h"
#include "foundation/quit.h"
#include "foundation/user_interface.h"
#include "platform/gui/menu.h"
#include "platform/runtime/text.h"

namespace {

Value GroupKey(const Value& cell, int characters) {
    return cell.IsText() ? Upper(RTrim(cell.AsText().left(characters))) : cell;
}

} // namespace

LVSubTotal::LVSubTotal(ListView& list)
    : DialogWindow(&list, {"LVSubTotal", 202, 250, "ListView Sub Total"}),
      rows_(list.aDataLV()),
      columns_(list.Columns()) {
    setWindowIcon(NamedIcon("Icon_Windows"));
    oCCButtonSubTotal.NamedBitmaps("BmpDocument");

    ListView& results = oDCLVSubTotal;
    results.ContextMenu(nullptr);
    results.AllowMovingItem = false;
    results.SingleSelection(true);
    results.setHeaderHidden(true);
    results.Add3Images();
    results.FullRowSelect(true);
    results.NewLVColumn("KOLOM", "Kolom", 15);
    results.NewLVColumn("SUBTOTAL", "Sub Total", 10, kColumnRight);
    results.NewLVColumn("SUBTOTALITEM", "Item", 8, kColumnRight);
    // There is no header by which to widen a column, and a total must never be cut off.
    results.header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    results.header()->setSectionResizeMode(0, QHeaderView::Stretch);

    OfferColumns(oDCLVColumn, list);
    OfferColumns(oDCLVColumnToDo, list);
    oDCSubDate.FillUsing({{Tr("Per Hari", "Per Day"), 1},
                          {Tr("Per Minggu", "Per Week"), 2},
                          {Tr("Per Bulan", "Per Month"), 3}});
    oDCSubDate.CurrentItemNo(1);
    oDCSubDate.Hide();
    oDCSubString.Picture("Left 99 character(s)");
    oDCSubString.Value(1);
    oDCSubString.SLERange(Range(1, 99));
    oDCSubString.Hide();
    CheckControl();
}

void LVSubTotal::Event_ComboBox(Control& combo) {
    if (Shown() && &combo == &oDCLVColumn) {
        CheckControl();
    }
}

void LVSubTotal::CheckControl() {
    if (const Value sample = LVColumnValue(); sample.IsText() || sample.IsDate()) {
        oDCSubString.ShowOrHide(sample.IsText());
        oDCSubDate.ShowOrHide(sample.IsDate());
    }
}

Value LVSubTotal::LVColumnValue() {
    const Value name = oDCLVColumn.Value();
    return rows_.empty() || !name.IsText() ? Value() : rows_.front().cells[GetLVColumnPos(name.AsText()) - 1];
}

int LVSubTotal::GetLVColumnPos(const QString& name) {
    const auto found = std::ranges::find(columns_, name, &ListViewColumn::NameSym);
    if (found == columns_.end()) {
        BoxError(this, "LVSubTotal: Error - Invalid Column Symbol : " + name);
        VOQuit();
    }
    return int(found - columns_.begin()) + 1;
}

void LVSubTotal::ButtonSubTotal() {
    const WaitPointer waiting;
    oDCLVSubTotal.DeleteAll();
    if (const Value sample = LVColumnValue(); sample.IsNil() || sample.IsLogic()) {
        return;
    }
    const int key_column = GetLVColumnPos(oDCLVColumn.Value().AsText());
    const int value_column = GetLVColumnPos(oDCLVColumnToDo.Value().AsText());
    oDCSubString.CheckValue(); // the button's access key leaves the focus in the field
    const int characters = oDCSubString.Value().AsInt();

    std::map<Value, ColumnTally> groups;
    for (const ListRow& row : rows_) {
        groups[GroupKey(row.cells[key_column - 1], characters)].Add(row.cells[value_column - 1]);
    }
    for (const auto& [key, group] : groups) {
        LVSubTotalAdd(key, group);
    }
}

void LVSubTotal::LVSubTotalAdd(const Value& key, const ColumnTally& group) {
    ListViewItem item{{"KOLOM", key},
                      {"SUBTOTAL", VOSetOutput(group.ResultValue(oDCToDo.Operation()))},
                      {"SUBTOTALITEM", VOSetOutput(group.Rows()) + " Item(s)"}};
    item.ImageIndex = 1;
    oDCLVSubTotal.AddItem(item);
}
