#pragma once

#include <QPointer>
#include <map>

#include "ui/controls/list_box_icon.h"
#include "ui/lists/list_view.h"

/// A list with a few summary lines, such as a count or a total, which another control shows.
class LVTextInfo : public ListView {
public:
    using Summary = std::function<::Value(const ListView&)>;
    using ListView::ListView;

    /// Where the lines go. It must live as long as the list.
    void InfoControl(Control& control);
    /// So many tabs stand between the label and the value, to line the values up.
    void AddInfoLine(const QString& label, int tabs, Summary summary);
    /// Computes the lines again. The list does so itself after deletions.
    void RefreshInfo();
    QString InfoText() const { return text_; }

protected:
    void ItemsDeleted() override { RefreshInfo(); }

private:
    std::vector<std::pair<QString, Summary>> lines_;
    Control* control_ = nullptr;
    QString text_;
};

/// A list that holds rows in groups, and shows the group that is selected in a list box.
class LVGroupingLB : public ListView, public GroupedList {
public:
    using ListView::ListView;
    ~LVGroupingLB() override;

    void LBGroup(LBGrouping& box);
    void AddGroupItem(const ::Value& group, const Item& item);
    /// What has been changed in the group shown so far is kept.
    void LBGroupSelect(const ::Value& group) override;

private:
    void LeaveBox();

    QPointer<LBGrouping> box_;
    ::Value shown_group_;
    std::map<::Value, std::vector<ListRow>> other_groups_;
};
