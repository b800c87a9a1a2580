#pragma once

#include <QStringList>
#include <vector>

#include "foundation/range.h"
#include "ui/controls/entry_rules/number_entry.h"
#include "ui/controls/picture_edit.h"

class SingleLineEdit;

/// A row of the list that F1 shows.
struct KeyDescription {
    QString key, description;
};
using KeyList = std::vector<KeyDescription>;

/// The modal windows that a field opens but that are built from higher folders, which plug them in here.
struct FieldWindows {
    static inline std::function<void(QWidget* owner, const KeyList& keys)> showKeyList;
    static inline std::function<void(QWidget* owner, SingleLineEdit& target)> showCalculator;
};

/// The program's entry field. The type of its value chooses its keys, so give it a value before the user
/// comes: `Picture("99,999.99"); Value(0);` makes a number field, which cannot do without a picture.
/// docs/entry_fields.md lists the keys.
class SingleLineEdit : public PictureEdit {
public:
    explicit SingleLineEdit(QWidget* parent) : PictureEdit(parent) {}

    // Value. An assignment runs CheckValue; a number also sets Minus and AllowMinus by its sign.

    /// Assigns with SystemEntry on, by which listeners tell the program's values from the user's.
    void ValueSystemEntry(const ::Value& value);
    bool SystemEntry = false;
    /// Free for the owner's use.
    ::Value ExValue;
    /// Whether the latest change of text made it another text.
    bool ValueChanged = false;

    /// True while disabled. A number must be above 0.
    virtual bool NotEmpty() const;
    bool HasValue() const { return IsEnable() && NotEmpty(); }
    /// The window refuses to let the focus leave an empty value.
    bool NotAllowEmpty = false;

    /// Applies the range, the protected numbers and the text rules; also run when the field is left.
    virtual void CheckValue();
    /// Restores the text of the last run now, and stores it when the window closes.
    void RegSavedValue(bool remember);

    // Numbers and dates

    const std::optional<Range>& SLERange() const { return range_; }
    /// Brings the value inside at once. An empty highest is no upper bound.
    void SLERange(const std::optional<Range>& range);
    /// Values that the range lets pass.
    std::vector<::Value> OutRange;
    /// Unless nil, what a value below the range becomes.
    ::Value MinRangeValue;

    /// Numbers that become ValueIfProtected, unless that is nil.
    const std::vector<Decimal>& ProtectValue() const { return protected_; }
    void ProtectValue(std::vector<Decimal> numbers);
    ::Value ValueIfProtected;

    bool Minus() const { return minus_; }
    /// Gives the value that sign, if AllowMinus lets it.
    virtual void Minus(bool minus);
    /// Must follow the assignment of a value, which resets it.
    void AllowMinus(bool allow);
    /// The next digit starts a new number.
    void FirstTime(bool first_time);

    // Texts

    /// The only characters that can be typed; empty for all. Setting it assigns the first of them.
    QString AllowedChr() const { return allowed_; }
    void AllowedChr(const QString& characters);
    /// What an empty text becomes. Setting it assigns it.
    QString DefaultChr() const { return default_text_; }
    void DefaultChr(const QString& text);
    /// What is typed, but not what is assigned, is completed to the first of these that begins with it.
    QStringList AutoWords;
    /// A text that does not fill every position becomes empty.
    bool NotAllowedSpace = false;
    /// Leaving the field gives each word a capital.
    bool MakeNiceUpper = false;

    // Focus

    void SetFocus() override;
    bool GotFocus() const { return IsGotFocus(); }
    /// All but the trailing blanks of a text.
    virtual void SelectFull();
    void CursorGoEnd() { end(false); }
    bool HideLostFocus = false;
    /// Passes the focus on in the direction in which the user was moving.
    bool DisableTabStop = false;
    /// The backgrounds of an editable field with and without the focus.
    std::optional<QBrush> BkGotFocus, BkLostFocus;
    /// True while the focus is away in a window of the field's own, such as the calculator. A grid must not
    /// take that for the end of the cell's edit.
    virtual bool HasWindowOpen() const { return window_open_; }

    // Read-only

    /// While on, ReadOnly(false) has no effect.
    bool ForceReadOnly() const { return force_read_only_; }
    void ForceReadOnly(bool force);
    /// Also takes the field out of the tab order, and puts it back if it was there.
    void ReadOnlyTS(bool read_only);
    /// Disabled and read-only in blue, and back to editable in black.
    void ClrDisable();
    void ClrEnable();

    // Recall and listeners

    /// Adds a row to the F1 list, or replaces that of the same key.
    virtual void DefineNewKey(const QString& key, const QString& description);
    /// F2: the value that the field had when it first got the focus.
    virtual void GoTo_FirstSetValue();
    /// F4: the last value that was not empty, if any.
    void GoTo_LastLostFocusValue() override;
    void ReEditChangeAdd(ControlListener& listener) { change_listeners_.push_back(&listener); }
    void ReKillFocusAdd(ControlListener& listener) { focus_listeners_.push_back(&listener); }

    /// A plain black frame, or only its bottom line. Such a field shows no caret.
    bool Flat = false, BottomLine = false;

    void MEvent_EditChange() override;
    void MEvent_KillFocus() override;
    void CheckAutoWords() override;
    bool RequiresValue() const override { return NotAllowEmpty; }
    void Destroy() override;

protected:
    /// A text reads without its leading blanks.
    ::Value ReadValue() const override;
    void WriteValue(const ::Value& value) override;
    void MakeReadOnly(bool read_only) override;
    /// Runs before the window's focus hooks. An override calls its base first.
    virtual void FocusChange(bool got_focus);

    bool Dispatch(const QKeyEvent& key) override;
    // The keys of an editable field of each type; true uses the key up.
    virtual bool DispatchString(const QKeyEvent& key);
    virtual bool DispatchDate(const QKeyEvent& key);
    virtual bool DispatchNumeric(const QKeyEvent& key);
    virtual bool IsValidNumberEntry(QChar character) const;
    /// "+" and "-" in a date.
    virtual void ValueNext();
    virtual void ValuePrevious();
    /// Any other character is refused with a beep.
    void BeepUnless(const QString& characters) { beep_unless_ = characters; }

    bool Accepts(QChar character) override;
    void Copy() override;
    void Cut() override;
    void Paste(const QString& text) override;
    virtual void DrawSingleLineEdit();

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CheckRange();
    void CheckText();
    bool IsProtected() const;
    void DefineStandardKeys();
    void RememberValue();
    void Recall(const ::Value& value);
    void TypeNumber(QChar character);
    void HoldSelected(const ::Value& value);
    /// False when the field did not outlive the window.
    bool RunWindow(const std::function<void()>& show);

    NumberEntry entry_;
    ::Value first_value_, last_value_;
    std::optional<Range> range_;
    std::vector<Decimal> protected_;
    QString allowed_, beep_unless_, default_text_, last_text_;
    KeyList keys_;
    std::vector<ControlListener*> change_listeners_, focus_listeners_;
    bool initialized_ = false, assigning_ = false, remembered_ = false;
    bool minus_ = false, allow_minus_ = false;
    bool force_read_only_ = false, saved_tab_stop_ = false;
    bool select_on_click_ = false, window_open_ = false;
};
