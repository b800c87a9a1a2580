#pragma once

class QWidget;

// Two trials of the way to a spreadsheet, which no menu entry runs. Each asks for a file, writes fixed
// sample values into it and opens it. Neither reads a transaction.

/// One row.
void Menu_ExportRincianSQL(QWidget* owner);
/// The office's name in cell B2, and the values in row 8.
void Menu_ExportRincianADO(QWidget* owner);
