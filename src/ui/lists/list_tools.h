#pragma once

#include <functional>

#include "platform/gui/menu.h"

class ListView;

/// The commands of the sub-menu "Additional", which every list adds to its context menu.
enum ListTool {
    kLVToolsMenu = 8000,
    kLVOriginalSorting,
    kLVAutoSize,
    kLVColumnConfiguration,
    kLVColumnCalculation,
    kLVSubTotal,
    kLVMarkColor,
    kLVInformation,
    kLVItemBackground,
    kLVBackground,
    kLVFont,
    kLVFind = 8012,
    kLVExportDbf,
    kLVExportExcel,
};

/// The sub-menu with all of them.
gui::MenuItem ListToolsMenu();

/// The tools that are windows of a higher folder, which plugs them in here. Each shows its dialog over the
/// list's window, and returns when that has closed.
struct ListToolDialogs {
    using Dialog = std::function<void(ListView&)>;
    Dialog column_configuration, calculation, sub_total, find;
};

ListToolDialogs& TheListToolDialogs();
