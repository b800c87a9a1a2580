#pragma once

class Window;

// The main menu's reports. Each asks for its day or period, and then shows the preview.

/// The detail (rincian) of the transactions, line by line, and of the cancelled (batal) ones.
void Menu_CetakRincian(Window& owner);
void Menu_CetakRincianBatal(Window& owner);
/// Does nothing while no transaction is stored.
void Menu_CetakTotal(Window& owner);
/// The active user's cash report (laporan kas).
void Menu_CetakLaporanKas(Window& owner);
/// Does nothing for a user who may see only his own records.
void Menu_CetakLaporanKasPerUser(Window& owner);
/// Asks for a file in the place of the preview. Does nothing while no transaction is stored.
void Menu_ExportRincian(Window& owner);
