#pragma once

#include <variant>

#include "data/area.h"

class Control;
class DialogWindow;
class QProgressBar;

/// Where an export tells how far it is. Without a bar it opens a progress box of its own.
struct ExportProgress {
    QProgressBar* bar = nullptr;
    Control* info = nullptr;
    QString prefix = {}; ///< goes before the count of records
};

/// Copies the area's records, in the order of a tag or of its number, into the table "<alias>.DBF" in the
/// folder, which replaces any old one. The `extra` fields follow the others and stay blank. Clearing the
/// window's lContinueProcess ends it with the records copied so far. The area stays in that order.
/// An export that fails, or starts while another runs, shows a box and leaves the old table alone.
void ExportDB(DialogWindow& window, const Area& area, const std::variant<QString, int>& order,
              const QString& folder, ExportProgress progress = {}, const table::Structure& extra = {});
