#pragma once

#include "ui/lists/key_help.h"

/// From now on the context menu of every list opens the column configuration, the calculation, the
/// subtotals and the find dialog.
void InstallListTools();

/// Lists the keys that move a list's selected row.
class LVHelp : public KeyHelp {
public:
    explicit LVHelp(QWidget* owner);
};
