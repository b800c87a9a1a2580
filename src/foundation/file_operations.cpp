#include "foundation/file_operations.h"

#include "foundation/call_stack.h"
#include "foundation/error_handler.h"
#include "foundation/language.h"
#include "foundation/quit.h"
#include "foundation/user_interface.h"
#include "platform/runtime/text.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/volume.h"

namespace {

constexpr int kRetryPauseMs = 500;
constexpr qint64 kKilobyte = 1024;
/// What another program may hold a file for before the user is asked about it.
constexpr std::chrono::milliseconds kHeldForAMoment{2000}, kHeldPause{100};

void ShowCannotDelete(QObject* owner, const QString& file) {
    const QString text =
        Tr("[VOFErase] Tidak bisa hapus file : %1 !\nMasih digunakan oleh sistem/diakses oleh orang lain!",
           "[VOFErase] Cannot delete file : %1 !\nStill using by system/accessed by somebody else!");
    BoxError(owner, text.arg(sys::Shown(file)) + CallStackEx(2));
}

/// Whether a rename or copy succeeded. Says so when the old target was what stood in the way.
bool Replaced(QObject* owner, const QString& target, const Status& outcome) {
    if (!outcome && sys::IsSameFile(outcome.Error().path, target))
        ShowCannotDelete(owner, target);
    return bool(outcome);
}

bool RetryOrQuit(QObject* owner, int tries, const QString& heading, const std::function<bool()>& attempt) {
    std::unique_ptr<ProgressNote> note;
    for (int count = 1; !attempt(); ++count) {
        if (!note)
            note = TheUser().ShowProgress(owner);
        note->SetText(heading + QString("\nTrying: %1 Time(s) !").arg(count));
        if (count >= tries) {
            note.reset();
            VOQuit();
        }
        Delay(kRetryPauseMs);
    }
    return true;
}

/// Runs `change` until it succeeds, or the user will not try again. A hold of a moment (a scanner's, an
/// indexer's) is waited out first, without a word.
bool ChangeOrAsk(QObject* owner, const QString& cannot, const QString& if_not,
                 const std::function<Status()>& change) {
    for (;;) {
        const Status changed = sys::RetryWhileInUse(change, kHeldForAMoment, kHeldPause);
        if (changed)
            return true;
        if (!AskToTryAgain(owner, cannot + NamedFailure(changed.Error()), changed.Error(), if_not))
            return false;
    }
}

/// A volume that cannot be measured passes: the copy itself will tell.
bool CheckRoom(QObject* owner, const QString& target, qint64 size) {
    const sys::Volume volume = sys::VolumeOf(target);
    const auto space = sys::Disk().Space(volume.root);
    if (!space || space->free > size)
        return true;
    const QString text =
        "[VOFCopy] Disk Space (Drive: %1) is not enough !\nSpace Left: %2 KB\nSpace Required: %3 KB";
    BoxError(owner, text.arg(volume.drive, QString::number(space->free / kKilobyte),
                             QString::number(size / kKilobyte)));
    return false;
}

/// The paths of the files that fit a mask; of that file alone, if one has the very name.
QStringList FilesOf(const QString& mask) {
    if (VOFile(mask))
        return {RTrim(mask)};
    QStringList paths;
    for (const sys::FileInfo& entry : sys::FindFiles(mask)) {
        if (!entry.isFolder)
            paths << VORetFileDir(mask) + entry.name;
    }
    return paths;
}

bool ShellCopy(const QString& mask, const QString& target, bool into_folder, ProgressNote& note) {
    const QStringList files = FilesOf(mask);
    into_folder = into_folder || files.size() > 1 || sys::IsFolder(target);
    return !files.isEmpty() && std::ranges::all_of(files, [&](const QString& file) {
        const QString copy = into_folder ? sys::JoinPath(target, VORetFileName(file)) : target;
        note.SetText(Tr("Menyalin file :\n", "Copying file :\n") + sys::Shown(file));
        return !sys::IsSameFile(file, copy) && sys::MakeFolders(sys::FolderOf(copy)) &&
               sys::CopyFile(file, copy);
    });
}

} // namespace

QString VORetFullPath(const QString& folder) {
    if (RTrim(folder).isEmpty())
        return {};
    return VORetFileName(folder).isEmpty() ? folder : folder + u'/';
}

QString VORetFileName(const QString& path) {
    return sys::FileNameOf(path);
}

QString VORetFileDir(const QString& path) {
    return path.chopped(VORetFileName(path).size());
}

QString VOChangeExtFile(const QString& file, const QString& extension) {
    return sys::WithExtension(file, extension.contains(u'.') ? extension : u'.' + extension);
}

bool VOFile(const QString& path) {
    return sys::IsFile(RTrim(path));
}

qint64 VOFileSize(const QString& mask) {
    const QStringList files = FilesOf(mask);
    return files.isEmpty() ? 0 : sys::Disk().Info(files.first()).ValueOr({}).size;
}

bool VOFErase(QObject* owner, const QString& file) {
    if (!VOFile(file) || sys::Disk().Remove(RTrim(file)))
        return true;
    ShowCannotDelete(owner, file);
    return false;
}

bool VOFEraseEx(QObject* owner, const QString& file, int tries) {
    return RetryOrQuit(owner, tries, "VOFEraseEx Trying Delete File : \n" + sys::Shown(file),
                       [&] { return VOFErase(owner, file); });
}

bool EraseOrAsk(QObject* owner, const QString& step, const QString& file, const QString& if_not) {
    const QString cannot = step + Tr(": file ini tidak bisa dihapus: ", " cannot delete this file: ");
    return ChangeOrAsk(owner, cannot, if_not, [&]() -> Status {
        if (!VOFile(file))
            return {};
        VU_TRY(sys::Disk().Remove(file));
        std::ignore = sys::Disk().SyncFolder(sys::FolderOf(file));
        return {};
    });
}

bool VOFRename(QObject* owner, const QString& source, const QString& target) {
    if (!VOFile(source)) {
        BoxError(owner, "[VOFRename] Missing source file : " + sys::Shown(source) + " !" + CallStackEx());
        return false;
    }
    if (!Replaced(owner, RTrim(target), sys::Disk().Rename(RTrim(source), RTrim(target))))
        return false;
    // The rename has happened either way, and another try would find no source.
    std::ignore = sys::Disk().SyncFolder(sys::FolderOf(target));
    return true;
}

bool VOFRenameEx(QObject* owner, const QString& source, const QString& target, int tries) {
    const QString heading =
        "VOFRenameEx Trying Rename File : \n" + sys::Shown(source) + " to \n" + sys::Shown(target);
    return RetryOrQuit(owner, tries, heading, [&] { return VOFRename(owner, source, target); });
}

bool RenameOrAsk(QObject* owner, const QString& step, const QString& source, const QString& target,
                 const QString& if_not) {
    const QString cannot =
        step + Tr(": file ini tidak bisa diganti namanya ke %1: ", " cannot rename this file to %1: ")
                   .arg(sys::Shown(target));
    return ChangeOrAsk(owner, cannot, if_not, [&]() -> Status {
        VU_TRY(sys::Disk().Rename(source, target));
        std::ignore = sys::Disk().SyncFolder(sys::FolderOf(target));
        return {};
    });
}

bool AskOverwrite(QObject* owner, const QString& target) {
    const QString text = Tr("Sistem menemukan file yang sama pada folder tujuan !\n%1\nTimpa file tersebut ?",
                            "Same file name found in the destination folder !\n%1\nOverwrite it ?");
    return BoxAsk(owner, Tr("Timpa ?", "Overwrite ?"), text.arg(sys::Shown(target)), Reply::No);
}

bool VOFCopy(QObject* owner, const QString& source, const QString& target, bool shell_copy,
             bool ask_overwrite) {
    if (!VOFile(source)) {
        BoxError(owner, "[VOFCopy] File source missing : " + sys::Shown(source) + " !" + CallStackEx());
        return false;
    }
    const QString from = RTrim(source), to = RTrim(target);
    if (sys::IsSameFile(from, to) || (ask_overwrite && VOFile(to) && !AskOverwrite(owner, to)))
        return false;
    if (!CheckRoom(owner, to, VOFileSize(from)))
        return false;
    // The shell copy cannot say why it failed; the plain one after it does.
    if (shell_copy && VOSHCopy(from, to))
        return VOFile(to);
    return Replaced(owner, to, sys::CopyFile(from, to));
}

bool VOSHCopy(const QString& source, const QString& target, bool several_targets) {
    const QStringList sources = source.split(QChar::Null, Qt::SkipEmptyParts);
    const QStringList targets = target.split(QChar::Null, Qt::SkipEmptyParts);
    if (sources.isEmpty() || targets.size() < (several_targets ? sources.size() : 1))
        return false;
    const auto note = TheUser().ShowProgress(nullptr);
    for (qsizetype i = 0; i < sources.size(); ++i) {
        if (!ShellCopy(sources[i], targets[several_targets ? i : 0], !several_targets && sources.size() > 1,
                       *note))
            return false;
    }
    return true;
}
