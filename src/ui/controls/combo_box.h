#pragma once

#include <QComboBox>
#include <QPointer>

#include "ui/controls/lockable.h"
#include "ui/controls/value_list.h"

/// Mixed into a window that wants to hear more of its combo boxes.
class ComboBoxOwner {
public:
    /// After every pick and every assignment of the value.
    virtual void CheckComboBox(Control&) {}
    /// Runs while the focus is moving: post whatever opens a box.
    virtual void CheckCBLostFocus(Control&) {}

protected:
    ~ComboBoxOwner() = default;
};

/// The program's combo box. Assigning its value calls the window's Event_ComboBox, as a pick does; the first
/// time that is within Add, when the controls declared after it do not exist yet.
class ComboBox : public Lockable<ControlOf<QComboBox>>, public ValueList {
public:
    /// An editable one drops its list on typing. On leaving, it picks the first item that begins with the
    /// text.
    explicit ComboBox(QWidget* parent, bool editable = false);

    /// The text of the current item, whatever has been typed.
    QString TextValue() const override { return GetItemTextValue(0); }
    /// Always true for a disabled control.
    bool NotEmpty() const { return !IsEnable() || (ItemCount() > 0 && !Value().IsEmpty()); }
    /// Wraps from the last item to the first.
    void SelectNextItem() { CurrentItemNo(CurrentItemNo() >= ItemCount() ? 1 : CurrentItemNo() + 1); }
    /// Keeps the other control at this one's value from now on.
    void CBDuplicate(Control& other);

    /// The remembered default, or else the none item, or else the first.
    void InitValue() override;
    /// Starts again from ValueDefault, whatever is current.
    void InitRegValue();
    /// The remembered default, or else the value, after selecting the first item if none is current.
    ::Value ValueDefault();
    int GetValueOnRegistry(int fallback) const;
    /// Only a number can be the default.
    void SetDefaultValue(bool show_message = true);
    void ResetDefaultValue();
    /// Unless blank, storing a default is refused with this text.
    void ErrorTextSetDefault(const QString& text) { refusal_ = text; }
    void ComboBoxMenuEvent(int id);

    // The looks that the control paints itself: a thin frame, or only a line below.
    void Flat(bool flat) { flat_ = flat; }
    void BottomLine(bool bottom_line) { bottom_line_ = bottom_line; }
    /// Pixels by which those looks move their top and bottom edges down.
    void AdjustTopRect(int pixels) { adjust_top_ = pixels; }
    void AdjustBottomRect(int pixels) { adjust_bottom_ = pixels; }

    void CheckEvent();
    void CheckLostFocus();

    void PostCreate() override { InitRegValue(); }
    void MEvent_SelChange() override;
    void MenuEvent(int id) override { ComboBoxMenuEvent(id); }

protected:
    ::Value ReadValue() const override { return CurrentValue(); }
    void WriteValue(const ::Value& value) override;
    void MakeReadOnly(bool read_only) override;

    int ReadCurrent() const override { return currentIndex() + 1; }
    void WriteCurrent(int row) override { setCurrentIndex(row); }
    int InsertRow(int row, const QString& text) override;
    ::Value ValueToKeep(const ::Value& fallback) const override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Type(QKeyEvent& key);
    int RowOfTypedText() const;
    void PickTypedItem();
    void DrawComboBox();

    QPointer<QWidget> duplicate_;
    QString refusal_;
    bool flat_ = false, bottom_line_ = false;
    int adjust_top_ = 0, adjust_bottom_ = -1;
};
