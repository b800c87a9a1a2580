#pragma once

#include <functional>

#include "platform/runtime/result.h"

class ListView;

// The values of a list's columns that show, from left to right. An older file at `path` stays as it was
// unless the whole export succeeds.

/// Told how many rows are written; false gives up, which is no failure.
using ExportProgress = std::function<bool(int rows_done)>;

/// A table whose fields are named after the columns and typed by their values. A column of mixed types is
/// text, and a character that tables cannot hold becomes "?".
Status ExportToDbf(const ListView& list, const QString& path, const ExportProgress& progress = {});
/// A workbook with the captions in its first row.
Status ExportToExcel(const ListView& list, const QString& path, const ExportProgress& progress = {});

enum class ExportFormat { Dbf, Excel };

/// Asks for the file, shows the progress and tells how it went.
void UserExport(ListView& list, ExportFormat format);
