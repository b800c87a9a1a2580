#include "maintenance/data_folder.h"

#include <QRegularExpression>

#include "data/scramble.h"
#include "data/table_access.h"
#include "data/tables.h"
#include "foundation/directories.h"
#include "foundation/file_operations.h"
#include "foundation/objects.h"
#include "foundation/quit.h"
#include "foundation/user_interface.h"
#include "maintenance/win_data_folder.h"
#include "maintenance/win_db_init.h"
#include "platform/runtime/code_page.h"
#include "platform/runtime/text.h"
#include "platform/system/facilities.h"
#include "platform/system/files.h"

namespace {

constexpr int kBusyTries = 10, kBusyPauseMs = 500, kBadProvider = 1204;

constexpr std::pair<int, const char*> kMappingErrors[] = {
    {1202, "Network Device already remembered !"},
    {1222, "No Network Connection found !"},
    {67, "Bad Network address !"},
    {86, "Network Password protected !"},
    {5, "Error: Mapping Network Drive - ERROR_ACCESS_DENIED !"},
    {66, "Error: Mapping Network Drive - ERROR_BAD_DEV_TYPE !"},
    {1200, "Error: Mapping Network Drive - ERROR_BAD_DEVICE !"},
    {1206, "Error: Mapping Network Drive - ERROR_BAD_PROFILE !"},
    {1205, "Error: Mapping Network Drive - ERROR_CANNOT_OPEN_PROFILE !"},
    {1203, "Error: Mapping Network Drive - ERROR_NO_NET_OR_BAD_PATH !"},
};

// The line of "Appname.dat", in bytes from 0.
constexpr int kLineLength = 220, kScrambledAt = 80, kPlainAt = 140, kPlainLength = 50;

/// The last move of the program folder.
struct {
    QString from, to;
} moved;

void MoveProgramFolder(const QString& folder) {
    moved.from = HomeFolder();
    moved.to = Dir_Current_Set(folder);
}

bool OpenFolderTable(const QString& dir_file, const Area& area) {
    return VOFile(HomeFolder() + dir_file) && VOOpen(dir_file, area, {}, HomeFolder(), false);
}

/// In capitals, without trailing backslashes and the " ON SERVER" with which pickers show a share.
QString ShareName(const QString& folder) {
    QString share = folder.toUpper();
    const QString server = share.section(u'\\', 2, 2);
    while (share.endsWith(u'\\'))
        share.chop(1);
    return AllTrim(share.remove(" ON " + server));
}

sys::MappingResult MapWhenFree(const sys::DriveMapping& mapping) {
    for (int tries = 1;; ++tries) {
        sys::MappingResult result = sys::TheFacilities().MapDrive(mapping);
        if (result.code != sys::MappingResult::kBusy || tries == kBusyTries)
            return result;
        Delay(kBusyPauseMs);
    }
}

QString MappingErrorText(const sys::MappingResult& result, const QString& share) {
    if (result.code == kBadProvider)
        return "The value specified by the lpProvider member does not match any provider!";
    QString text = QString("Error: Mapping Network Drive - Unknown %1 !").arg(result.code);
    if (result.code == sys::MappingResult::kExtendedError)
        text = result.text.isEmpty()
                   ? "Extended Network Error - Unknown !"
                   : "Extended Network Error !\r\n" + result.text + "\r\n" + result.provider;
    for (const auto& [code, known] : kMappingErrors) {
        if (code == result.code)
            text = known;
    }
    return text + "\r\n" + share;
}

/// Moves the program folder as the open table says, and closes that. A stored password is never used.
void FollowFolderTable(bool silent) {
    const auto text = [](const QString& field, const QString& fallback = {}) {
        return AllTrim(VOFieldGetEx(kFolderTable, field, false, fallback).AsText());
    };
    const QString folder = text("CUR_DIR"), drive = text("MAP_DRV", kDefaultDrive), user = text("USER_NAME");
    VOCloseArea(kFolderTable);
    if (folder.isEmpty())
        return;
    // The marker of a mapped drive belongs on the share, where all its users find it.
    MoveProgramFolder(folder);
    MoveProgramFolder(CurrentDirEx(folder, drive, user, {}, silent));
}

} // namespace

QString HomeFolder() {
    return Dir_Current_Get() == moved.to ? moved.from : Dir_Current_Get();
}

bool IsNetworkFolder(const QString& folder) {
    return folder.startsWith(R"(\\)");
}

bool CurrentDir(QWidget* owner, const QString& dir_file, const QString& data_name, bool check_only,
                bool read_app_name) {
    MoveProgramFolder(HomeFolder());
    if (OpenFolderTable(dir_file, kFolderTable)) {
        FollowFolderTable(check_only);
        const bool is_there = DirExist(Dir_Current_Get() + data_name);
        if (check_only)
            return is_there;
        if (!is_there) {
            ShowError("Missing Data Folder ! ( " + sys::Shown(Dir_Current_Get()) + " )");
            if (!BoxAsk(owner, "Set Data Folder", "Do you want to set new location for Data Folder ?") ||
                !CurrentDirSetting(owner, dir_file, data_name, false))
                VOQuit();
            return CurrentDir(owner, dir_file, data_name);
        }
    }
    if (read_app_name)
        ReadAppName();
    return false;
}

QString CurrentDirEx(const QString& folder, const QString& drive, const QString& user,
                     const QString& password, bool silent) {
    if (!IsNetworkFolder(folder) || drive.isEmpty())
        return VORetFullPath(folder);
    const QString share = ShareName(folder);
    const sys::MappingResult result = MapWhenFree({drive, share, user, password});
    if (result.code == sys::MappingResult::kMapped || result.code == sys::MappingResult::kAlreadyAssigned)
        NetNeedCloseSet(drive);
    else if (!silent)
        ShowError(MappingErrorText(result, share));
    return VORetFullPath(drive);
}

bool CurrentDirSetting(QWidget* owner, const QString& dir_file, const QString& data_name,
                       bool effect_after_restart) {
    const auto definition = std::make_shared<InitDB_SolaraDir>();
    definition->FileName(dir_file);
    WinDBInit check(owner);
    check.AddInitDBTable(definition);
    check.DataFile(false);
    check.DirDB(HomeFolder());
    check.CheckDB();
    check.EndDialog();
    if (!OpenFolderTable(dir_file, kFolderTable))
        return false;

    WinDataFolder window(owner, data_name);
    window.EffectAfterRestart = effect_after_restart;
    window.Caption(Ret_Build());
    window.Show();
    VOCloseArea(kFolderTable);
    return window.Result() == 1;
}

QString CurrentDirSet_Old(QWidget* owner, const QString& dir_file, const QString& data_name) {
    if (!OpenFolderTable(dir_file, kOldTable))
        return {};
    QString chosen;
    while (chosen.isEmpty() || !DirExist(chosen + data_name)) {
        if (!chosen.isEmpty())
            ShowError("Missing Data Folder ! [" + sys::Shown(chosen) + "]");
        const QString picked =
            PickDataFolder(owner, kOldTable, chosen.isEmpty() ? Dir_Current_Get() : chosen);
        if (picked.isEmpty())
            break;
        if (RecordCount(kOldTable) == 0)
            VOAppend(kOldTable, owner, false, true);
        VOFieldPut(kOldTable, "CUR_DIR", picked);
        if (!VOCommitDB(kOldTable)) {
            chosen.clear(); // nothing moves
            break;
        }
        chosen = CurrentDirEx(picked);
    }
    VOCloseArea(kOldTable);
    if (!chosen.isEmpty())
        MoveProgramFolder(chosen);
    return chosen;
}

bool CheckFolderFits(QWidget* owner, const Area& table, const QString& folder) {
    const int most = VOFieldLen(table, "CUR_DIR");
    if (folder.size() > most)
        BoxError(
            owner,
            QString("Folder name is longer than %1 characters ! ( %2 )").arg(most).arg(sys::Shown(folder)));
    else if (!cp850::CanHold(folder))
        BoxError(owner, "Folder name has a character that cannot be stored ! ( " + sys::Shown(folder) + " )");
    else
        return true;
    return false;
}

QString PickDataFolder(QWidget* owner, const Area& table, const QString& start) {
    const QString folder = VODirectoryPicker(owner, "Please Select New Data Folder:", start);
    return CheckFolderFits(owner, table, folder) ? folder : QString();
}

bool ReadAppName() {
    QString folder = sys::ProgramFolder();
    if (sys::FileNameOf(folder).contains(QRegularExpression("^[0-9]{4}$")))
        folder = sys::FolderOf(folder);
    const QString path = sys::JoinPath(folder, "Appname.dat");
    if (!VOFile(path))
        return false;
    const Result<QByteArray> content = sys::ReadFile(path);
    if (!content)
        ShowErrorQuit("Error opening file " + path);

    const QByteArray line = content->left(kLineLength);
    const qsizetype end = line.indexOf(kAppNameEnd, kScrambledAt);
    const QByteArray name = line.mid(kPlainAt, kPlainLength).split('\n').first().trimmed();
    if (end > kScrambledAt && !name.isEmpty() &&
        PassDecrypt(line.mid(kScrambledAt, end - kScrambledAt)) == name)
        ApplicationNameSet(cp850::Decode(name));
    return true;
}
