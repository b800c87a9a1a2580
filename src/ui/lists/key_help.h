#pragma once

#include "ui/controls/command_buttons.h"
#include "ui/controls/single_line_edit.h"
#include "ui/framework/dialog_window.h"
#include "ui/lists/list_view.h"

/// Lists the keys that a control offers.
class KeyHelp : public DialogWindow {
public:
    /// A subclass gives its own name.
    KeyHelp(QWidget* owner, const KeyList& keys, const QString& name = "KeyHelp");

    ListView& oDCLVHelp = Add<ListView>({"LVHelp", {5, 2, 288, 89}});
    PBClose1& oCCButtonTutup =
        Add<PBClose1>({"ButtonTutup", {5, 93, 288, 17}, "&Tutup"}, &KeyHelp::ButtonTutup);
};

/// From now on F1 in an entry field opens KeyHelp.
void InstallKeyHelp();
