#pragma once

#include <tuple>

#include "data/db_mauang.h"
#include "ui/controls/list_item.h"
#include "ui/controls/push_button.h"

/// A button that, like a combo box, holds one value of a list and shows its text. It opens no list itself:
/// its window does, on the click. A value that is not listed is ignored, and a hidden button reads as 0.
class PBLikeCB : public PushButtonBitmap {
public:
    using PushButtonBitmap::PushButtonBitmap;

    const ListItems& List() const { return aList; }
    bool IsValueExist(const ::Value& value) const { return Find(value) != nullptr; }
    /// Keeps the value and the caption. False, with the list as it was, where the user would not wait for
    /// another computer's latch on the list's table.
    virtual bool FillItems() = 0;

    /// Whether the list ends in the item "---". Setting it refills a visible button.
    bool PutNone() const { return lPutNone; }
    void PutNone(bool put_none);

    /// Unless empty, the tool tip from the next change of value on.
    QString cText4ToolTip;

protected:
    ::Value ReadValue() const override { return IsVisible() ? liValue : 0; }
    void WriteValue(const ::Value& value) override;

    int liValue = 0;
    ListItems aList;

private:
    const ListItem* Find(const ::Value& value) const;

    bool lPutNone = false;
};

/// Chooses a currency (mata uang) by its ID.
class PBMataUang : public PBLikeCB {
public:
    using PBLikeCB::PBLikeCB;

    void PostCreate() override { std::ignore = FillItems(); }
    bool FillItems() override;

    /// The currency chosen, visible or not.
    int ID() const { return liValue; }
};
