#pragma once

#include "ui/framework/dialog_window.h"

/// A page of WinMataUangKurs: a grid whose entries are stored as they are made.
class GridPage : public DialogWindow {
public:
    /// In dialog units.
    static constexpr int kWidth = 620, kHeight = 332;

    /// Reads the tables again and gives the grid the focus.
    virtual void Enter() = 0;
    /// Stores what is being typed. False, with the user told, when something would be lost.
    virtual bool MayLeave() = 0;

protected:
    GridPage(QWidget* owner, const QString& name)
        : DialogWindow(owner, {name, kWidth, kHeight, {}, gui::kChild}) {}
};
