#pragma once

#include "ui/controls/command_buttons.h"
#include "ui/framework/dialog_window.h"
#include "ui/lists/list_view.h"

/// Lists the work areas that are open as it appears, numbered in the order of their opening.
class WinDBInfo : public DialogWindow {
public:
    explicit WinDBInfo(QWidget* owner = nullptr);

    PBClose1& oCCButtonTutup = Add<PBClose1>({"ButtonTutup", {2, 233, 216, 18}}, &WinDBInfo::ButtonTutup);
    ListView& oDCLVInfo = Add<ListView>({"LVInfo", {2, 2, 216, 229}});

protected:
    void PostInit() override;
};
