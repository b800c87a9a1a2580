#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "foundation/language.h"
#include "platform/runtime/result.h"
#include "platform/runtime/value.h"
#include "platform/system/process.h"

class QObject;

namespace sys {
class File;
}
namespace table {
class WorkArea;
}

/// All that is known of an error that no routine could deal with.
struct RuntimeError {
    /// The sub codes that the handler treats specially.
    static constexpr int kIndexAssertion = 1053;
    static constexpr int kOpenFailed = 1101;
    static constexpr int kWriteProtected = 2012;
    /// The choice that asks for another try.
    static constexpr int kRetry = 2;

    QString subSystem;
    int subCode = 0;
    std::optional<Failure::Kind> genCode;
    int osCode = 0;     ///< an errno
    int systemCode = 0; ///< the system's own number, when the failure has one
    bool canDefault = false;
    bool canRetry = false;
    QString operation;
    QString description;
    QString fileName;
    int fileHandle = 0;
    int tries = 0;
    QString funcSym, callFuncSym;
    const void* funcPtr = nullptr;
    QString arg;
    int argNum = 0;
    Value::Type argType = Value::Type::Nil;
    Value::Type argTypeReq = Value::Type::Nil;
    int maxSize = 0;
    QString methodSelf; ///< a class name
    const table::WorkArea* area = nullptr;
    int choice = 0;

    /// The system's words for the failure, after "DOS Error".
    QString OsText() const { return sys::OsErrorText(osCode, systemCode); }

    /// Recognises a damaged index file, a write-protected disk and a lost network connection.
    static RuntimeError From(const Failure& failure, const QString& operation,
                             const table::WorkArea* area = nullptr);
};

/// Has uncaught exceptions and faults of the process reach MyErrorHandler. Called on the GUI thread; one of
/// another thread is only logged, and ends the process at once, without a window.
void InstallErrorHandler();

/// Returns only when the user asks for another try, with the choice set to kRetry. Otherwise it tells the
/// user, deletes the index files or records the error, and ends the program.
void MyErrorHandler(RuntimeError& error);

/// MyErrorHandler for a failed operation that cannot be repeated.
[[noreturn]] void RaiseError(const Failure& failure, const QString& operation,
                             const table::WorkArea* area = nullptr);
/// MyErrorHandler for one that can: it returns when the user has asked for that (a write-protected disk).
void RaiseRetryableError(const Failure& failure, const QString& operation,
                         const table::WorkArea* area = nullptr);
/// Asks whether to try again: of a file in use, naming who holds it; otherwise the "Open failed" question.
/// Returns on Yes; No ends the program. Of a damaged table, says how to bring it back and ends the program.
/// `kept`, where given, says ahead of that end what No leaves done.
void RaiseOpenError(const Failure& failure, const QString& kept = {});
/// Of a file in use (InUse): asks whether to try the open again, naming the file and who holds it, `if_not`
/// saying what No does. True on Yes.
bool AskToOpenAgain(const Failure& failure, const QString& if_not);

/// The failure's text, with its file in front unless the text names it already.
QString NamedFailure(const Failure& failure);
/// What the user can do about a failure, in the current language; empty when there is nothing to tell.
QString WhatToDo(const Failure& failure);
/// How to bring the books back when a table of them cannot be opened: from "keep a copy" on, lower case, with
/// the command that unpacks the newest backup over the data folder, or where there is none.
QString RestoreAdvice();
/// `text`, and on a line of its own what the user can do about `failure`, if anything.
QString WithWhatToDo(const QString& text, const Failure& failure);
/// Asks whether to try again: `text`, then on lines of their own what the user can do about `failure` and
/// `if_not`, what No means. Yes is preset; true for it.
bool AskToTryAgain(QObject* owner, const QString& text, const Failure& failure, const QString& if_not);
/// What a damaged index asks of the user.
inline const Bilingual kStartAgainForIndex = {
    "Tekan OK, lalu jalankan program lagi: indeks akan dibuat ulang otomatis.",
    "Press OK, then start the program again: the index will be built again."};
/// Closes every table, erases the index file and ends the program, whose next start builds it again. For
/// damage found wherever the index is read; WhatToDo tells the user of it.
[[noreturn]] void RebuildIndexAtNextStart(const QString& index_file);

/// Logs the error (which may be null), shows the error window and ends the program. Level 1 lists the
/// calling routine first. The log names the area given, or else the error's.
[[noreturn]] void MyErrorHandlerEx(const RuntimeError* error, const QString& text, int level,
                                   const table::WorkArea* area = nullptr);
/// The same for a broken invariant. Level 2 lists the calling routine first.
[[noreturn]] void SystemError(const QString& text, int level = 2, const table::WorkArea* area = nullptr);

/// The error log, with three empty lines after any earlier record; null when it cannot be opened.
std::unique_ptr<sys::File> MyErrorLog();

/// Shows the report of an error (which may be null), copies it to the clipboard and offers to save a
/// picture of the screen. Level 1 lists the calling routine first.
void ErrorWindow(const RuntimeError* error, const QString& text, int level);
