#pragma once

#include <optional>

#include "ui/controls/list_item.h"
#include "ui/framework/control.h"

class QAbstractItemModel;

struct FillOptions {
    /// Afterwards selects the value of before, or else the control's start value. Not for a text value.
    bool keep_value = false;
    /// Puts the none item first.
    bool put_none = false;
    /// Values to leave out, that of the none item too.
    std::vector<Value> exclude;
    /// What `keep_value` selects when the control had no value.
    Value fallback;
    /// These two replace NoneText and NoneValue for good.
    std::optional<QString> none_text;
    std::optional<int> none_value;
};

/// The mix-in with what combo boxes and list boxes share: items that are read and chosen by their values.
/// Items count from 1, and 0 stands for none. The control's value is nil while the list is empty and 0 while
/// no item is current; one that is not listed selects nothing.
class ValueList {
public:
    void FillUsing(ListItems items, const FillOptions& options = {});
    /// Fills, chooses the value and takes the focus. With `select`, a value that is not listed gives item 1.
    void FillSet_Focus(const ListItems& items, const Value& value, bool select = true);
    /// Position 0 appends. Returns the position that the item got.
    int AddItem(const QString& text, int position = 0, const Value& value = {});
    virtual bool DeleteItem(int position);
    /// True also when there was no such item.
    bool DeleteItemByValue(const Value& value);
    virtual void Clear();

    int ItemCount() const;
    std::vector<Value> RetValues() const;
    QStringList DisplayValues() const;
    /// Position 0 is the current item.
    QString GetItemTextValue(int position) const;
    bool IsValueExist(const Value& value) const { return PositionOf(value) != 0; }

    int CurrentItemNo() const { return ReadCurrent(); }
    /// A position outside the list selects nothing.
    void CurrentItemNo(int position);
    /// Selects the first item with this text.
    void CurrentItem(const QString& text) { CurrentItemNo(int(DisplayValues().indexOf(text)) + 1); }
    virtual int FirstSelected() const { return CurrentItemNo(); }
    /// Chooses the start value, unless an item is current.
    virtual void InitValue() = 0;

    /// 0 when the value is no number, or the control hidden, or disabled unless `check_enabled` is false.
    int GetValue(bool check_enabled = true) const;
    /// 0 while the control is disabled.
    Value ValueEx() const { return control_.IsEnable() ? control_.Value() : 0; }
    /// Whether the value is one of the list's; always true for a disabled control.
    bool IsMatchedItemValue() const { return !control_.IsEnable() || IsValueExist(control_.Value()); }

    void SetFocusOnItem(int position);
    void SetFocusOnFirstItem();
    /// On the first item when none is selected.
    void SetFocusOnSelectedItem();

    /// A value that would leave the control blank selects the first item.
    bool NotAllowEmpty = false;
    QString NoneText = kNoneText;
    int NoneValue = 0;

protected:
    ValueList(Control& control, QAbstractItemModel& model) : control_(control), model_(model) {}
    ~ValueList() = default;

    // The widget's side, in Qt's rows. None of these tells the window.
    virtual int ReadCurrent() const = 0;
    virtual void WriteCurrent(int row) = 0;
    /// Returns the row that the item got.
    virtual int InsertRow(int row, const QString& text) = 0;

    virtual void FillUsingEx(const ListItems& items);
    /// The program has set the current item.
    virtual void CurrentItemSet() {}
    /// What a fill keeps of a control that has no value.
    virtual Value ValueToKeep(const Value& fallback) const { return fallback; }

    Value CurrentValue() const;
    /// Selects without telling the window.
    void Choose(const Value& value);
    /// Assigns the values in turn until an item is current, and in the end takes the first item.
    void ChooseFirstOf(const std::vector<Value>& candidates);
    int PositionOf(const Value& value) const;

private:
    Value ValueAt(int position) const;

    Control& control_;
    QAbstractItemModel& model_;
};
