#pragma once

#include "foundation/language.h"
#include "platform/report/job.h"
#include "ui/controls/list_item.h"

// The print settings that the registry keeps for each report file. Nothing is cached.

/// Where a report goes. Any greater number previews too.
enum PrintToMode {
    kAskPrintTo = 0, ///< as kAskPreview
    kAskPreview = 1, ///< this and the next two ask, with that answer preset
    kAskPrinter = 2,
    kAskCancel = 3,
    kToPrinter = 4,
    kToPreview = 5,
};

/// The modes as the settings dialogs list them.
ListItems PrintToChoices();

/// The section of a report's settings: the family ("CRPE" or "RP3") and the name of the registry-name file,
/// or of the report file when that is empty.
QString ReportSettingsKey(const QString& family, const QString& report_file,
                          const QString& registry_file = {});

int StoredPrintTo(const QString& key, int fallback);
/// At least 1.
int StoredCopies(const QString& key);
/// In twips. Each side that is not stored stays as it is in `margins`.
QMargins StoredMargins(const QString& key, QMargins margins);

/// The stored printer with its own settings; nothing unless device, driver and port are all stored.
std::optional<report::PrintingDevice> StoredPrinter(const QString& key);
/// Fills every field of `mode`, a missing one with 0. True when none was missing.
bool ReadPrinterMode(const QString& key, report::PrinterMode& mode);
/// The stored printer with whichever of its settings are stored, if it still exists.
std::optional<report::PrintingDevice> UsableStoredPrinter(const QString& key);
/// What StoredPrinter and ReadPrinterMode read.
void WritePrinter(const QString& key, const report::PrintingDevice& printer);

/// Without a stored printer, changes nothing. Otherwise applies the stored margins, and the printer too
/// if it still exists and all its settings are stored.
bool CRPEPrinterSelection(QWidget* owner, report::Job& job, const QString& key);
