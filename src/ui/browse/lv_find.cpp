#include "ui/browse/lv_find.h"

#include "foundation/boxes.h"
#include "ui/browse/column_operations.h"

namespace {

QString PictureFor(const Decimal& sample) {
    constexpr int kWholeDigits = 15;
    const QString whole(kWholeDigits, u'9');
    return sample.Decimals() > 0 ? whole + u'.' + QString(sample.Decimals(), u'9') : whole;
}

} // namespace

LVFind::LVFind(ListView& list)
    : DialogWindow(&list, {"LVFind", 341, 72, "ListView Find Item"}),
      list_(list),
      sample_(list.GetItemAttributes(1).value_or(ListViewItem())) {
    setWindowIcon(NamedIcon("Icon_Windows"));
    OfferColumns(oDCLVColumn, list);
    oDCCariStringExSet.FillUsing(
        {{"Left", int(kFindLeft)}, {"Mid", int(kFindMid)}, {"Right", int(kFindRight)}});
    oDCCariStringExSet.Value(int(kFindLeft));
    oDCCariString.Value("");
    oDCCariStringRight.Value("");
    oDCCariStringEx2.Picture("999 chr(s)");
    oDCCariStringEx2.Value(0);
    oDCCariDate.Value(Date());
    oCCButtonCariNext.Disable();
    ShowField(nullptr);
    CheckControl();
}

void LVFind::Event_ComboBox(Control& combo) {
    if (Shown()) {
        &combo == &oDCLVColumn ? CheckControl() : CheckStringExSet();
    }
}

void LVFind::CheckControl() {
    const QString column = oDCLVColumn.Value().AsText();
    const Value sample = sample_.GetValue(column);
    if (sample.IsText()) {
        ShowField(list_.GetColumn(column)->Alignment & Qt::AlignRight ? &oDCCariStringRight : &oDCCariString);
    } else if (sample.IsNumber()) {
        oDCCariNumeric.Picture(PictureFor(sample.AsNumber()));
        oDCCariNumeric.Value(0);
        oDCCariNumeric.AllowMinus(true);
        ShowField(&oDCCariNumeric);
    } else if (sample.IsDate()) {
        ShowField(&oDCCariDate);
    }
}

void LVFind::ShowField(SingleLineEdit* field) {
    field_ = field;
    for (SingleLineEdit* each : {&oDCCariString, &oDCCariStringRight, &oDCCariNumeric, &oDCCariDate}) {
        each->ShowOrHide(each == field);
    }
    oDCCariStringExSet.ShowOrHide(field == &oDCCariString);
    CheckStringExSet();
}

void LVFind::CheckStringExSet() {
    oDCCariStringEx2.ShowOrHide(oDCCariStringExSet.GetValue() == kFindMid);
}

void LVFind::ButtonCari() {
    if (!field_) {
        return;
    }
    sought_ = field_->Value();
    column_ = oDCLVColumn.Value().AsText();
    column_title_ = oDCLVColumn.TextValue();
    if (!FindFrom(1, "Item Found!!!")) {
        field_->SetFocus();
    }
}

void LVFind::ButtonCariNext() {
    FindFrom(last_hit_ + 1, "Next Item Found!!!");
}

bool LVFind::FindFrom(int row, const QString& found_text) {
    last_hit_ = list_.FindValueEx(sought_, column_,
                                  {.partial = true,
                                   .ignore_case = true,
                                   .start = row,
                                   .mode = oDCCariStringExSet.Value().AsInt(),
                                   .mid_start = oDCCariStringEx2.Value().AsInt()});
    const bool found = last_hit_ > 0;
    oCCButtonCariNext.Enable(found);
    if (found) {
        BoxInfo(this, "Find", found_text);
    } else {
        BoxError(this,
                 QString("The item you want to find is not in the ListView !\r\nColumn: %1\r\nValue: %2")
                     .arg(column_title_, sought_.ToText()));
    }
    return found;
}
