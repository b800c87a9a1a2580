#pragma once

#include "data/area.h"
#include "ui/framework/small_windows.h"

// A table of one record, `dir_file`, beside the executable can move the program folder to another place.
// `data_name` is the folder that must be there, such as "QZ2DB".

/// That table, while it is open.
inline const Area kFolderTable = "MTDIR";

/// The executable's folder, with a trailing separator, wherever the program folder has been moved to.
QString HomeFolder();

/// Whether it begins with two backslashes.
bool IsNetworkFolder(const QString& folder);

/// Moves the program folder to where the table says. With `check_only` it shows nothing and tells whether the
/// data folder is there; otherwise it gives false, and without a data folder the user sets another or the
/// program ends.
bool CurrentDir(QWidget* owner, const QString& dir_file, const QString& data_name, bool check_only = false,
                bool read_app_name = true);

/// The folder to use, with a trailing separator. For a network folder that is the drive, even when mapping it
/// failed, which a box tells unless `silent`.
QString CurrentDirEx(const QString& folder, const QString& drive = {}, const QString& user = {},
                     const QString& password = {}, bool silent = false);

/// Opens WinDataFolder, after making the table if need be. True when the user has set a folder.
bool CurrentDirSetting(QWidget* owner, const QString& dir_file, const QString& data_name,
                       bool effect_after_restart);

/// The same with the folder picker alone, for a table that exists. The folder chosen becomes the program
/// folder at once; empty when there is none.
QString CurrentDirSet_Old(QWidget* owner, const QString& dir_file, const QString& data_name);

/// Whether the open table can hold the folder's name; if not, a box says so.
bool CheckFolderFits(QWidget* owner, const Area& table, const QString& folder);
/// Asks for a folder. Empty when the user cancels, and when it does not fit.
QString PickDataFolder(QWidget* owner, const Area& table, const QString& start);

/// Takes the application's name from "Appname.dat", and tells whether there is such a file. It holds the name
/// scrambled from its 81st byte up to kAppNameEnd, and plain in the 141st to 190th; the two must agree.
bool ReadAppName();
inline constexpr char kAppNameEnd[] = "#APPEND#";

class MainShellWindow : public ShellWindow {
public:
    explicit MainShellWindow(QWidget* owner = nullptr) : ShellWindow(owner, "MainShellWindow") {}

    /// Setting a folder ends the program.
    void Menu_DataFolderSetEx(const QString& dir_file, const QString& data_name) {
        CurrentDirSetting(this, dir_file, data_name, true);
    }
};
