#include "maintenance/win_db_info.h"

#include "foundation/globals.h"
#include "platform/system/files.h"
#include "platform/table/aliases.h"
#include "ui/framework/wait_boxes.h"

namespace {

constexpr int kLastWorkArea = 250;

} // namespace

WinDBInfo::WinDBInfo(QWidget* owner)
    : DialogWindow(owner, {"WinDBInfo", 220, 253, "Database Info", gui::kDialog | gui::kTopmost}) {
    oDCLVInfo.Add3Images();
    oDCLVInfo.FullRowSelect(true);
    oDCLVInfo.DisableIfNoLVI(true);
    oDCLVInfo.NewLVColumn("ALIAS", "Alias", 13);
    oDCLVInfo.NewLVColumn("WORKAREA", "Area", 5, kColumnRight);
    oDCLVInfo.NewLVColumn("PATH", "Path", 25);
}

void WinDBInfo::PostInit() {
    WinSearching searching(this);
    searching.Show();
    for (int number = 1; number <= kLastWorkArea; ++number) {
        PumpEvents();
        MainInfoShow(QString("Checking WorkArea #%1...").arg(number));
        // Asked afresh each time: the events may have closed a table.
        const std::vector<table::WorkArea*> areas = table::OpenAreas();
        if (number > std::ssize(areas))
            break;
        const table::WorkArea& area = *areas[number - 1];
        oDCLVInfo.AddItem({{"ALIAS", area.Alias()}, {"WORKAREA", number}, {"PATH", sys::Shown(area.Path())}});
    }
    MainInfoClear();
    searching.EndDialog();
    DialogWindow::PostInit();
}
