#include "foundation/error_handler.h"

#include <QScopedValueRollback>
#include <cerrno>
#include <thread>

#include "foundation/call_stack.h"
#include "foundation/directories.h"
#include "foundation/error_report.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "foundation/quit.h"
#include "foundation/strings.h"
#include "foundation/system_info.h"
#include "foundation/user_interface.h"
#include "platform/system/files.h"
#include "platform/system/launcher.h"
#include "platform/system/process.h"
#include "platform/table/aliases.h"
#include "platform/table/index_damage.h"

namespace {

constexpr char kInPageError[] = "In Page Error";
constexpr char kIndexExtension[] = ".CDX";
constexpr int kDeleteTries = 50;
constexpr int kLastLevelReported = 10;

/// How many routines a report lists when it starts at this level.
int RoutinesFrom(int level) {
    return kLastLevelReported - level + 1;
}

/// An open index file cannot be deleted. The tables close even when their last commit fails.
void CloseTables() {
    std::ignore = table::CloseAll();
}

void RetryOrQuit(RuntimeError& error, const QString& caption, const QString& question) {
    if (!BoxAsk(nullptr, caption, question, Reply::Yes))
        VOQuit();
    error.choice = RuntimeError::kRetry;
}

/// The next start builds the missing files again.
[[noreturn]] void DeleteIndexesAndQuit(const RuntimeError& error) {
    CloseTables();
    BoxError(nullptr, "Assertion Failed...\r\n\r\nPlease re-open this application...\r\n"
                      "System will automatically run \"File Index Creating...\"");
    QStringList files;
    for (const QString& base_name : IndexFilesGet())
        files << sys::JoinPath(Ret_Dir_DB(), base_name + kIndexExtension);
    if (!LastOpenDBGet().isEmpty())
        files << sys::WithExtension(LastOpenDBGet(), kIndexExtension);
    // The damaged file may be none of these while the list has not been filled yet.
    if (error.fileName.endsWith(kIndexExtension, Qt::CaseInsensitive))
        files << error.fileName;
    for (const QString& file : files)
        VOFEraseEx(nullptr, file, kDeleteTries);
    VOQuit();
}

void AppendToLog(const QString& record) {
    if (const auto log = MyErrorLog()) {
        if (log->Write(log->Size().ValueOr(0), record.toUtf8()))
            std::ignore = log->Sync();
    }
}

/// The thread of the windows and of the tables, which installed the handler.
std::thread::id gui_thread;

void HandleCrash(const sys::Crash& crash) {
    RuntimeError error{.subSystem = "Process",
                       .description = crash.pageLost ? kInPageError : crash.description};
    if (std::this_thread::get_id() == gui_thread) {
        MyErrorHandler(error);
        return;
    }
    // A window made here would be a widget off the GUI thread, which may even be the one waiting for this,
    // and closing the tables would race that thread's use of them: only the record is safe, of what this
    // thread can read while the GUI thread goes on. Nor may the end flush the settings or run any library's
    // exit code, which would meet the locks of a thread stopped anywhere. Ending with the tables open is as
    // a power cut, which the saved sales survive.
    AppendToLog(
        ErrorReport{.error = &error, .stack = sys::StackTrace(0, RoutinesFrom(0)), .onGuiThread = false}
            .LogRecord(nullptr));
    sys::EndAtOnce(EXIT_FAILURE);
}

} // namespace

RuntimeError RuntimeError::From(const Failure& failure, const QString& operation,
                                const table::WorkArea* area) {
    RuntimeError error{.subSystem = area ? "Tables" : "Files",
                       .genCode = failure.kind,
                       .osCode = failure.osCode,
                       .systemCode = failure.systemCode,
                       .operation = operation,
                       .description = failure.text,
                       .fileName = failure.path,
                       .tries = 1,
                       .area = area};
    if (table::IsIndexDamage(failure))
        error.subCode = kIndexAssertion;
    else if (failure.osCode == EROFS)
        error.subCode = kWriteProtected;
    else if (sys::MeansLostConnection(failure.osCode))
        error.description = kInPageError;
    return error;
}

void InstallErrorHandler() {
    gui_thread = std::this_thread::get_id();
    sys::OnCrash(HandleCrash);
}

void MyErrorHandler(RuntimeError& error) {
    const QString os_error = "DOS Error: " + error.OsText();
    if (error.subCode == RuntimeError::kOpenFailed && error.canRetry) {
        RetryOrQuit(error, "Open failed",
                    "Cannot open file : " + sys::Shown(error.fileName) + ", try again ?\r\nError Message: " +
                        error.description + "\r\n" + os_error + CallStack());
    } else if (error.subCode == RuntimeError::kIndexAssertion) {
        DeleteIndexesAndQuit(error);
    } else if (error.description.compare(kInPageError, Qt::CaseInsensitive) == 0) {
        BoxError(nullptr, "In Page Error...\r\nNetwork Connection was lost/failed !!!");
        VOQuit();
    } else if (error.subCode == RuntimeError::kWriteProtected && error.canRetry) {
        RetryOrQuit(error, "Write protected",
                    "Write protected disk/diskette !!!\r\n" + sys::Shown(error.fileName) + "\r\n" + os_error +
                        "\r\nTry again ?");
    } else {
        MyErrorHandlerEx(&error, {}, 2);
    }
}

void RaiseError(const Failure& failure, const QString& operation, const table::WorkArea* area) {
    RuntimeError error = RuntimeError::From(failure, operation, area);
    // The window names only the table opened last, which need not be the one at fault.
    if (const QString advice = WhatToDo(failure); !advice.isEmpty()) {
        error.description = NamedFailure(failure) + ". " + advice;
    }
    MyErrorHandler(error);
    VOQuit();
}

void RaiseRetryableError(const Failure& failure, const QString& operation, const table::WorkArea* area) {
    RuntimeError error = RuntimeError::From(failure, operation, area);
    error.canRetry = true;
    MyErrorHandler(error);
}

void RaiseOpenError(const Failure& failure, const QString& kept) {
    // A file that another program or copy holds is no fault of the program's: the question names the file,
    // who holds it and what No does, without a call stack.
    if (failure.kind == Failure::InUse) {
        const QString ends = Tr("program berhenti.", "the program ends.");
        if (!AskToOpenAgain(failure, kept.isEmpty() ? ends : kept + Tr(", dan ", ", and ") + ends))
            VOQuit();
        return;
    }
    // Nor is a damaged table mended by trying again: the box tells what brings it back.
    if (failure.kind == Failure::Damaged && !table::IsIndexDamage(failure)) {
        BoxError(nullptr, WithWhatToDo(NamedFailure(failure), failure) + "\r\n" +
                              Tr("Program berhenti.", "The program ends."));
        VOQuit();
    }
    RuntimeError error = RuntimeError::From(failure, "Open");
    // Trying again cannot mend a damaged index; deleting it does.
    if (error.subCode != RuntimeError::kIndexAssertion)
        error.subCode = RuntimeError::kOpenFailed;
    error.canRetry = true;
    error.description = WithWhatToDo(error.description, failure);
    MyErrorHandler(error);
}

namespace {

constexpr int kDayDigits = 8;

/// The newest of the day's backups, "YYYYMMDD.zip" from the Backup button or "YYYYMMDD.Zip" from the exit,
/// with its name as it stands in the folder; empty when there is none.
QString NewestBackup() {
    QString newest;
    for (const QString& name : VODirList(sys::JoinPath(Ret_Dir_Back(), "*.zip"))) {
        const bool dated = name.size() == kDayDigits + 4 && IsAllDigit(name.left(kDayDigits));
        if (dated && name.left(kDayDigits) > newest.left(kDayDigits))
            newest = name;
    }
    return newest.isEmpty() ? newest : sys::JoinPath(Ret_Dir_Back(), newest);
}

QString DamagedTableAdvice(const QString& table) {
    const QString name = sys::FileNameOf(table);
    return Tr("Tabel " + name +
                  " rusak, mencoba lagi tidak menolong. Bila program bisa mulai, jalankan Data "
                  "Maintain > Perbaiki Database. Bila tidak, ",
              "The table " + name +
                  " is damaged and trying again will not help. If the program starts, run Data "
                  "Maintain > Repair Database. If not, ") +
           RestoreAdvice();
}

} // namespace

QString RestoreAdvice() {
    const QString data = Ret_Dir_DB(), backup = NewestBackup();
    const QString start =
        Tr("simpan salinan folder " + sys::Shown(data), "keep a copy of " + sys::Shown(data));
    if (backup.isEmpty()) {
        const QString backups = sys::Shown(Ret_Dir_Back());
        return start + Tr(", lalu pulihkan backup dari disk lain: di " + backups + " tidak ada.",
                          ", then restore a backup from another disk: there is none in " + backups + ".");
    }
    // On a line of its own, so that it is copied whole.
    return start +
           Tr(", lalu ekstrak backup terbaru ke atasnya:", ", then unpack the newest backup over it:") +
           "\r\n" + sys::UnpackCommand(backup, data);
}

QString NamedFailure(const Failure& failure) {
    const QString path = sys::Shown(failure.path);
    return failure.text.contains(path) ? failure.text : path + ": " + failure.text;
}

QString WhatToDo(const Failure& failure) {
    if (sys::MeansDiskFull(failure.osCode))
        return Tr("Disk penuh: kosongkan sebagian ruang disk, lalu coba lagi.",
                  "The disk is full: free some space on it, then try again.");
    switch (failure.osCode) {
        case EACCES:
        case EPERM:
            return Tr("Tidak ada izin menulis: minta administrator memberi hak tulis atas folder " +
                          sys::Shown(sys::ProgramFolder()) + " dan isinya, lalu coba lagi.",
                      "No permission to write: ask the administrator for the right to write in " +
                          sys::Shown(sys::ProgramFolder()) + " and all it holds, then try again.");
        case EROFS:
            return Tr("Disk hanya bisa dibaca: jadikan disk ini bisa ditulis, lalu coba lagi.",
                      "The disk is read-only: make it writable, then try again.");
        default: break;
    }
    if (failure.kind == Failure::InUse && failure.byAnotherProgram)
        return Tr("File sedang dipakai program lain: tutup program itu, lalu coba lagi.",
                  "Another program is using the file: close it, then try again.");
    if (failure.kind == Failure::InUse)
        return Tr(
            "File sedang dipakai salinan lain program ini, di sini atau di komputer lain: tunggu sampai "
            "selesai, lalu coba lagi.",
            "Another copy of this program, here or on another computer, is using the file: wait until "
            "it is done, then try again.");
    // Whoever finds a damaged index erases it, and the next start builds it again.
    if (table::IsIndexDamage(failure))
        return kStartAgainForIndex.Text();
    if (failure.kind == Failure::Damaged && sys::FolderOf(failure.path) == Ret_Dir_DB())
        return DamagedTableAdvice(failure.path);
    return {};
}

void RebuildIndexAtNextStart(const QString& index_file) {
    CloseTables();
    VOFEraseEx(nullptr, index_file, kDeleteTries);
    VOQuit();
}

QString WithWhatToDo(const QString& text, const Failure& failure) {
    const QString advice = WhatToDo(failure);
    return advice.isEmpty() ? text : text + "\r\n" + advice;
}

bool AskToTryAgain(QObject* owner, const QString& text, const Failure& failure, const QString& if_not) {
    const QString question = Tr("Coba lagi? Bila tidak, ", "Try again? If not, ") + if_not;
    return BoxAsk(owner, Tr("Coba lagi", "Try again"), WithWhatToDo(text, failure) + "\r\n" + question,
                  Reply::Yes);
}

bool AskToOpenAgain(const Failure& failure, const QString& if_not) {
    return AskToTryAgain(
        nullptr, Tr("File tidak bisa dibuka: ", "The file cannot be opened: ") + NamedFailure(failure),
        failure, if_not);
}

void MyErrorHandlerEx(const RuntimeError* error, const QString& text, int level,
                      const table::WorkArea* area) {
    GlobalErrorSet(true);
    const ErrorReport report{error, text, sys::StackTrace(level, RoutinesFrom(level))};
    AppendToLog(report.LogRecord(area || !error ? area : error->area));

    // Timers run behind the window. One that fails too must not pile window upon window.
    static bool window_open = false;
    if (!window_open) {
        const QScopedValueRollback showing(window_open, true);
        ErrorWindow(error, text, level + 1);
    }
    if (!IndexCreatedGet().isEmpty()) {
        CloseTables();
        VOFEraseEx(nullptr, IndexCreatedGet(), kDeleteTries);
    }
    VOQuit();
}

void SystemError(const QString& text, int level, const table::WorkArea* area) {
    MyErrorHandlerEx(nullptr, text, level, area);
}

std::unique_ptr<sys::File> MyErrorLog() {
    auto log = sys::Disk().Open(Ret_Dir(ErrorFileGet()), {.access = sys::Access::ReadWrite,
                                                          .creation = sys::Creation::CreateIfMissing});
    if (!log)
        return nullptr;
    const Result<qint64> size = (*log)->Size();
    if (!size || (*size > 0 && !(*log)->Write(*size, "\r\n\r\n\r\n")))
        return nullptr;
    return std::move(*log);
}

void ErrorWindow(const RuntimeError* error, const QString& text, int level) {
    GlobalErrorSet(true);
    const QString report = ErrorReport{error, text, sys::StackTrace(level, RoutinesFrom(level))}.WindowText();
    VOClipboardCopy(report);
    const QString offer =
        Tr("Simpan error ini ke dalam file gambar JPEG ?", "Save this error into JPEG picture file ?");
    ShowBox({Box::Error, nullptr, "Error", report + "\r\n\r\n" + offer, BoxButtons::YesNo, Reply::No},
            /*error_report=*/true);
}
