#pragma once

#include <QPointer>

#include "ui/controls/single_line_edit.h"

class Area;

/// NPWP is the Indonesian tax number. Its value is the text with its blanks.
class SLENPWP : public SingleLineEdit {
public:
    explicit SLENPWP(QWidget* parent);
};

/// Takes digits, blanks, "+" and ".".
class SLEPhone : public SingleLineEdit {
public:
    explicit SLEPhone(QWidget* parent) : SingleLineEdit(parent) { BeepUnless("0123456789 +."); }
};

class SLEOnlyAsterik : public SingleLineEdit {
public:
    explicit SLEOnlyAsterik(QWidget* parent) : SingleLineEdit(parent) { BeepUnless("*. "); }
};

/// A field whose child control is enabled only while the field is enabled and holds some text. It tells no
/// listeners of its changes.
template <class Field>
class WithDependent : public Field {
public:
    using Field::Field;

    void SLEChild(Control& child) {
        child_ = &child.Widget();
        MEvent_EditChange();
    }
    void MEvent_EditChange() override {
        if (child_) {
            child_->setEnabled(!this->CurrentTextEx().trimmed().isEmpty());
        }
    }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) {
            MEvent_EditChange();
        }
        Field::changeEvent(event);
    }

private:
    QPointer<QWidget> child_;
};

using SLEDepend = WithDependent<SingleLineEdit>;
using SLEDependPhone = WithDependent<SLEPhone>;

/// Copies what is typed into the linked fields that are empty or still mirror it.
class SLEDuplicator : public SingleLineEdit {
public:
    using SingleLineEdit::SingleLineEdit;

    void MEvent_EditChange() override;

    QPointer<SingleLineEdit> oSLEDuplicate1, oSLEDuplicate2, oSLEDuplicate3, oSLEDuplicate4;
    QPointer<SingleLineEdit> oSLEDuplicate5, oSLEDuplicate6, oSLEDuplicate7, oSLEDuplicate8;

protected:
    void FocusChange(bool got_focus) override;

private:
    QString cLastText;
};

/// One byte, as two hexadecimal digits or as a number. Either form can be assigned in either mode.
class SLEHexadecimal : public SingleLineEdit {
public:
    /// What stands for a missing byte in decimal mode.
    static constexpr int kNoByte = 256;

    explicit SLEHexadecimal(QWidget* parent);

    /// True is decimal mode. The byte is kept.
    void ASCII(bool decimal);
    int ASCIIValue() const;
    void ASCIIValue(int byte) { Value(byte); }
    QString HexaValue() const;
    bool IsValidEntry() const { return ASCIIValue() != kNoByte; }
    bool IsValidEntryEx() const { return IsEnable() && IsValidEntry(); }

protected:
    void WriteValue(const ::Value& value) override;
    void FocusChange(bool got_focus) override;

private:
    void CheckSet();

    bool decimal_ = false;
};

/// 0 to 100. "+" and "-" step by 1, PageDown and PageUp by 10.
class SLEPercentage : public SingleLineEdit {
public:
    explicit SLEPercentage(QWidget* parent);

protected:
    bool DispatchNumeric(const QKeyEvent& key) override;
};

/// A record's ID.
class SLEID : public SingleLineEdit {
public:
    using SingleLineEdit::Picture;
    using SingleLineEdit::SingleLineEdit;

    /// As many digits as the table's ID field has; the value becomes 0.
    void Picture(const Area& area);
};
