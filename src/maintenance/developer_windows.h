#pragma once

#include "ui/controls/list_box.h"
#include "ui/controls/push_button.h"
#include "ui/framework/plain_dialog.h"
#include "ui/lists/list_view.h"

/// The variables that the memory manager knows of, or else why it cannot tell.
class WinDynamicInfo : public PlainDialog {
public:
    explicit WinDynamicInfo(QWidget* owner);

    void Show() override { Window::Show(); }
    /// Lists the open work areas.
    void ButtonDBInfo();

    ListBox& oDCLBDynamic =
        Add<ListBox>({"LBDynamic", {0, 2, 392, 209}, {}, {{"Courier New", 8}}, gui::kFill});
    PushButton& oCCButtonDBInfo =
        Add<PushButton>({"ButtonDBInfo", {0, 212, 392, 17}, "DB Info", {}, gui::kWidth | gui::kBottom},
                        &WinDynamicInfo::ButtonDBInfo);
};

/// The record locks that this program holds, and the clipboard's text.
class WinAppInfo : public PlainDialog {
public:
    explicit WinAppInfo(QWidget* owner);

    ListView& oDCLVInfo1 = Add<ListView>({"LVInfo1", {2, 2, 432, 153}});
    ListView& oDCLVInfo2 = Add<ListView>({"LVInfo2", {2, 155, 432, 76}});
    PushButton& oCCButtonTutup =
        Add<PushButton>({"ButtonTutup", {2, 233, 432, 18}, "&Tutup"}, &WinAppInfo::EndDialog);

protected:
    void PostInit() override;

private:
    void AddRow(const QString& subject, const QString& text);
};
