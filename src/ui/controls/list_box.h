#pragma once

#include <QListWidget>

#include "ui/controls/lockable.h"
#include "ui/controls/value_list.h"

/// The program's list box. A hidden one reads as 0. Qt's setSortingEnabled and setSelectionMode apply.
class ListBox : public Lockable<ControlOf<QListWidget>>, public ValueList {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent);

    QString TextValue() const override { return GetItemTextValue(0); }
    void TextValue(const QString& text) { CurrentItem(text); }
    bool DeleteItem(int position) override;
    void Clear() override;

    /// The none item, or else the remembered default, or else the first.
    void InitValue() override { ChooseFirstOf({NoneValue, ValueDefault()}); }
    /// The remembered default, or else the value.
    int ValueDefault() const;

    /// Adds the item to the selection. False for a list that selects only one, and for no such item.
    bool SelectItemNo(int position);
    bool SelectItem(const ::Value& value) { return SelectItemNo(PositionOf(value)); }
    int FirstSelected() const override;
    void LostFocusNoSelection(bool drop) { lost_focus_no_selection_ = drop; }

    /// Whether Enter runs Item_Select.
    bool EnterToSelect = true;
    /// Runs the command given to Add; false lets Enter go on to the window.
    virtual bool Item_Select() { return RunCommand(); }

    /// In pixels. All items are of one height.
    void SetItemHeight(int height);
    /// Where the tabs in the texts stop, in dialog units. A single stop repeats; with none they are 32 apart.
    void AssignTabs(const QList<int>& stops);
    void SetTabs(int stop, int count) { AssignTabs(count > 0 ? QList{stop} : QList<int>()); }

    void PostCreate() override { InitValue(); }
    void MEvent_SelChange() override { emit Changed(); }
    bool SelectOnEnter() override { return EnterToSelect && Item_Select(); }

signals:
    /// At once when the user or the program has set the current item; posted when items have gone.
    void Changed();

protected:
    ::Value ReadValue() const override { return IsVisible() ? CurrentValue() : 0; }
    void WriteValue(const ::Value& value) override;

    int ReadCurrent() const override;
    void WriteCurrent(int row) override;
    int InsertRow(int row, const QString& text) override;
    void CurrentItemSet() override { MEvent_SelChange(); }

    /// The background is painted and the pen and font are set.
    virtual void DrawItem(QPainter& painter, const QRect& rectangle, int row) const;
    /// Whether an item in this state shows in the colours of a selection.
    virtual bool IsHighlighted(QStyle::State state) const { return state & QStyle::State_Selected; }

    bool viewportEvent(QEvent* event) override {
        return Refuses(*event) || QListWidget::viewportEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    class Delegate;

    void PostChanged();

    QList<int> tab_stops_;
    int item_height_ = 0;
    bool lost_focus_no_selection_ = false;
};
