#include "ui/browse/list_tool_dialogs.h"

#include "ui/browse/lv_column_configuration.h"
#include "ui/browse/lv_column_do.h"
#include "ui/browse/lv_find.h"
#include "ui/browse/lv_sub_total.h"
#include "ui/lists/list_tools.h"

namespace {

template <class Dialog>
void ShowFor(ListView& list) {
    Dialog(list).Show();
}

} // namespace

void InstallListTools() {
    TheListToolDialogs() = {.column_configuration = ShowFor<LVColumnConfiguration>,
                            .calculation = ShowFor<LVColumnDo>,
                            .sub_total = ShowFor<LVSubTotal>,
                            .find = ShowFor<LVFind>};
}

LVHelp::LVHelp(QWidget* owner)
    : KeyHelp(owner,
              {{"Ctrl-U", "Move current selected Item Up"}, {"Ctrl-D", "Move current selected Item Down"}},
              "LVHelp") {}
