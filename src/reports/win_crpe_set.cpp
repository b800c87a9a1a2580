#include "reports/win_crpe_set.h"

#include "reports/print_settings.h"

WinCRPESet::WinCRPESet(QWidget* owner, const Settings& settings)
    : DialogWindow(owner, {"WinCRPESet", 176, 161, "Report Set"}), settings_(settings) {
    oDCPrintTo.FillUsing(PrintToChoices());
    oDCPrintTo.Value(std::min<int>(PrintTo(), kToPreview));
}

quint16 WinCRPESet::Word(int number) {
    return quint16(std::clamp<int>(number, 0, std::numeric_limits<quint16>::max()));
}

SingleLineEdit& WinCRPESet::AddNumber(const QString& name, const QString& label, gui::Place place,
                                      const QString& picture, int value) {
    constexpr int kLabelLeft = 10;
    Add<FixedText>({name + "Text", {kLabelLeft, place.y, place.x - kLabelLeft, place.height}, label});
    auto& field = Add<SingleLineEdit>({name, place, {}, {{}, {}, {}, Qt::AlignRight}});
    field.Picture(picture);
    field.Value(value);
    return field;
}

void WinCRPESet::ButtonOk() {
    settings_ = {oDCMarginTop.Value().AsInt(),    oDCMarginLeft.Value().AsInt(),
                 oDCMarginRight.Value().AsInt(),  oDCMarginBottom.Value().AsInt(),
                 oDCNumberCopies.Value().AsInt(), oDCPrintTo.Value().AsInt()};
    EndDialog(1);
}
