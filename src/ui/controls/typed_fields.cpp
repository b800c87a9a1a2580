#include "ui/controls/typed_fields.h"

#include "data/records.h"
#include "foundation/strings.h"
#include "platform/runtime/text.h"
#include "ui/controls/entry_rules/keys.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr int kNoByte = SLEHexadecimal::kNoByte;

/// From a number or from two hexadecimal digits.
int ByteOf(const Value& value) {
    if (!value.IsText()) {
        return value.AsNumber() >= 0 && value.AsNumber() < kNoByte ? value.AsInt() : kNoByte;
    }
    const QString digits = Upper(AllTrim(value.AsText()));
    return digits.size() == 2 && IsAllDigit2(digits, kHexDigits) ? VOHex2Asc(digits) : kNoByte;
}

QString HexOf(int byte) {
    return byte == kNoByte ? QString() : PadL(QString::number(byte, 16).toUpper(), 2, u'0');
}

} // namespace

SLENPWP::SLENPWP(QWidget* parent) : SingleLineEdit(parent) {
    Picture("99 999 999 9 999 999");
    Value("");
}

void SLEDuplicator::FocusChange(bool got_focus) {
    SingleLineEdit::FocusChange(got_focus);
    if (got_focus) {
        cLastText = text();
    }
}

void SLEDuplicator::MEvent_EditChange() {
    for (SingleLineEdit* copy : {oSLEDuplicate1, oSLEDuplicate2, oSLEDuplicate3, oSLEDuplicate4,
                                 oSLEDuplicate5, oSLEDuplicate6, oSLEDuplicate7, oSLEDuplicate8}) {
        if (copy && (IsAllSpace(copy->text()) || Upper(RTrim(copy->text())) == Upper(RTrim(cLastText)))) {
            copy->Value(text());
        }
    }
    cLastText = text();
    SingleLineEdit::MEvent_EditChange();
}

// SLEHexadecimal

SLEHexadecimal::SLEHexadecimal(QWidget* parent) : SingleLineEdit(parent) {
    UpperCase(true);
    CheckSet();
}

void SLEHexadecimal::CheckSet() {
    TextLimit(decimal_ ? 3 : 2);
    AllowedChr(decimal_ ? "" : kHexDigits);
    Picture(decimal_ ? "999" : "");
    Align(decimal_ ? Qt::AlignRight : Qt::AlignLeft);
    Value(decimal_ ? ::Value(0) : "");
    SLERange(decimal_ ? std::optional(Range(0, kNoByte)) : std::nullopt);
}

void SLEHexadecimal::ASCII(bool decimal) {
    const int byte = ASCIIValue();
    decimal_ = decimal;
    CheckSet();
    Value(byte);
}

int SLEHexadecimal::ASCIIValue() const {
    return ByteOf(Held());
}

QString SLEHexadecimal::HexaValue() const {
    return decimal_ ? HexOf(ASCIIValue()) : Value().AsText();
}

void SLEHexadecimal::WriteValue(const ::Value& value) {
    if (decimal_) {
        SingleLineEdit::WriteValue(value.IsText() ? ::Value(ByteOf(value)) : value.AsNumber());
    } else {
        SingleLineEdit::WriteValue(value.IsText() ? AllTrim(value.AsText()) : HexOf(ByteOf(value)));
    }
}

void SLEHexadecimal::FocusChange(bool got_focus) {
    SingleLineEdit::FocusChange(got_focus);
    if (!got_focus && !IsValidEntry()) {
        Value(kNoByte);
    }
}

// SLEPercentage

SLEPercentage::SLEPercentage(QWidget* parent) : SingleLineEdit(parent) {
    BeepUnless("0123456789.+-");
    Align(Qt::AlignRight);
    Picture("999.99%");
    SLERange(Range(0, 100));
}

bool SLEPercentage::DispatchNumeric(const QKeyEvent& key) {
    const std::optional<Step> step = StepOf(key);
    if (!step) {
        return SingleLineEdit::DispatchNumeric(key);
    }
    const Decimal next = Held().AsNumber() + step->direction * (step->large ? 10 : 1);
    // The range would stop it too, but only after the assignment had turned the minus sign on.
    Value(std::max(next, SLERange() ? SLERange()->Min().AsNumber() : 0));
    SelectFull();
    return true;
}

void SLEID::Picture(const Area& area) {
    Picture(QString(VOFieldLen(area, "ID"), u'9'));
    Value(0);
}
