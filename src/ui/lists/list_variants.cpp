#include "ui/lists/list_variants.h"

#include "foundation/objects.h"

void LVTextInfo::InfoControl(Control& control) {
    control_ = &control;
    RefreshInfo();
}

void LVTextInfo::AddInfoLine(const QString& label, int tabs, Summary summary) {
    lines_.emplace_back(label + ReplicateTab(tabs), std::move(summary));
    RefreshInfo();
}

void LVTextInfo::RefreshInfo() {
    QStringList lines;
    for (const auto& [label, summary] : lines_) {
        lines << label + CellText(summary(*this));
    }
    text_ = lines.join(u'\n');
    if (control_) {
        control_->Value(text_);
    }
}

LVGroupingLB::~LVGroupingLB() {
    LeaveBox();
}

void LVGroupingLB::LeaveBox() {
    if (box_ && box_->LVGroupingLB == this) {
        box_->LVGroupingLB = nullptr;
    }
}

void LVGroupingLB::LBGroup(LBGrouping& box) {
    LeaveBox();
    box_ = &box;
    box.LVGroupingLB = this;
}

void LVGroupingLB::AddGroupItem(const ::Value& group, const Item& item) {
    if (group == shown_group_) {
        AddItem(item);
        return;
    }
    std::vector<ListRow>& rows = other_groups_[group];
    InsertItem(item, {}, 0, int(rows.size()) + 1, {}, &rows, false);
}

void LVGroupingLB::LBGroupSelect(const ::Value& group) {
    other_groups_[std::exchange(shown_group_, group)] = aDataLV();
    aDataLV(std::exchange(other_groups_[group], {}));
}
