#pragma once

#include "ui/controls/refillable_lists.h"
#include "ui/framework/images.h"

/// A list box whose items have a picture of GlobalImageList, perhaps a font, and columns parted by tabs.
class ListBoxIcon : public ListBox {
public:
    explicit ListBoxIcon(QWidget* parent);

    /// Image 0 is none.
    void AddItem(const QString& text, int position = 0, const ::Value& value = {}, int image = kImageBook,
                 const std::optional<QFont>& font = {});
    /// Null for 0. A number that the list does not have ends the program, after an error box.
    QIcon ImageHandle(int image) const;
    /// Items added while this is on have no picture. Either way the room for pictures is gone for good.
    void NoIcon(bool no_icon);

    /// Where the second and later columns begin, in pixels.
    void SetTabs(const QList<int>& positions);
    void AutoSetTabs(int start, int step, int count);
    /// Appends a ruler item that numbers so many columns.
    void ShowTabs(int count);
    /// Where a column, counted from 1, begins.
    int ColumnLeft(int column) const;

    /// Up and Down move the focused item, but not the selection.
    void ProcessKeyDown(const QKeyEvent& key);

    int IconWidth = 16, IconHeight = 16;

protected:
    void FillUsingEx(const ListItems& items) override;
    void DrawItem(QPainter& painter, const QRect& rectangle, int row) const override;
    bool IsHighlighted(QStyle::State state) const override {
        return state & (QStyle::State_Selected | QStyle::State_HasFocus);
    }

private:
    QList<int> aSetColumnTabs;
    bool no_icon_ = false;
};

using ListBoxIconEdit = Maintainable<ListBoxIcon>;

/// A list that shows the records of one group at a time.
class GroupedList {
public:
    virtual void LBGroupSelect(const Value& group) = 0;

protected:
    ~GroupedList() = default;
};

/// The list of groups that drives such a list.
class LBGrouping : public ListBoxIcon {
public:
    using ListBoxIcon::ListBoxIcon;

    void MEvent_SelChange() override;
    void Destroy() override { LVGroupingLB = nullptr; }

    /// Set by the list itself; may be null.
    GroupedList* LVGroupingLB = nullptr;
};
