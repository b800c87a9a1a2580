#include "ui/controls/chooser_buttons.h"

#include <algorithm>

#include "data/position.h"

const ListItem* PBLikeCB::Find(const ::Value& value) const {
    const auto found = std::ranges::find(aList, value, &ListItem::value);
    return found == aList.end() ? nullptr : &*found;
}

void PBLikeCB::PutNone(bool put_none) {
    lPutNone = put_none;
    if (IsVisible()) {
        std::ignore = FillItems();
    }
}

void PBLikeCB::WriteValue(const ::Value& value) {
    const ListItem* item = Find(value);
    if (!item) {
        return;
    }
    liValue = value.AsInt();
    Caption(item->text.trimmed());
    if (!cText4ToolTip.isEmpty()) {
        ToolTipText(cText4ToolTip);
    }
}

bool PBMataUang::FillItems() {
    const auto list = List_MaUang(true, kListStays.Text());
    if (!list)
        return false;
    aList = ItemsOf(*list);
    if (PutNone()) {
        aList.push_back({kNoneText, 0});
    }
    return true;
}
