#include "foundation/error_handler.h"

#include <gmock/gmock.h>
#include <QDir>

#include <QCoreApplication>
#include <QThread>
#include <cerrno>
#include <thread>

#include "foundation/error_report.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "platform/system/files.h"
#include "platform/system/native.h"
#include "platform/table/aliases.h"
#include "platform/table/bytes.h"
#include "tests/foundation/support/scripted_user.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/fake_clock.h"
#include "tests/platform/system/support/fault.h"
#include "tests/platform/system/support/run_program.h"
#include "tests/platform/system/support/sandbox.h"

using namespace testing;

void BreakInvariant() {
    SystemError("Month 13");
}

void ThrowUncaught() {
    throw std::overflow_error("Too many digits");
}

void Fault() {
    RaiseFault();
}

namespace {

const std::string kBanner = "************************* ERROR *************************";

struct ErrorHandler : Test {
    Sandbox sandbox;
    FakeClock clock;
    ScriptedUser user;

    std::string Log() const { return sandbox.Read("VOError.log").toStdString(); }
    std::string Shown() const { return user.LastText().toStdString(); }
    bool Logged() const { return sandbox.Names().contains("VOError.log"); }
};

TEST_F(ErrorHandler, ABrokenInvariantIsLoggedShownAndEndsTheProgram) {
    LastOpenDBSet("/data/M_TRANSA.QZ2");
    ErrorRemarkSet("Report: Kas");
    EXPECT_THROW(BreakInvariant(), ProgramEnded);

    EXPECT_TRUE(GlobalErrorGet());
    EXPECT_THAT(Log(), StartsWith(kBanner + "\r\nVU-ROZID, Release : 36 Build 2025.04.22\r\n"));
    EXPECT_THAT(Log(), HasSubstr("\r\n15/03/2024 10:30:00\r\n\r\nError message:\r\n--------------\r\n"
                                 "Error            : Month 13\r\n"
                                 "Alias            :    Recno: 0   LastRec: 0\r\nCall Stack:\r\n"
                                 "   - error_handler_test            : BreakInvariant (Line: "));
    EXPECT_THAT(Log(), EndsWith(")\r\nOpening File     : " +
                                QDir::toNativeSeparators("/data/M_TRANSA.QZ2").toStdString() +
                                "\r\nRemarks          : Report: Kas\r\n"));

    EXPECT_THAT(Shown(),
                StartsWith("APPLICATION ERROR!!!\r\n\r\nDescription :  Month 13\r\n\r\nError Position : \r\n"
                           "error_handler_test:BreakInvariant Baris ke: "));
    EXPECT_EQ(user.LastText(), user.clipboard.value() + "\r\n\r\nSave this error into JPEG picture file ?");
    EXPECT_EQ(user.boxes.back().preset, Reply::No);

    const std::string first = Log();
    EXPECT_THROW(BreakInvariant(), ProgramEnded);
    EXPECT_THAT(Log(), StartsWith(first + "\r\n\r\n\r\n" + kBanner));
}

TEST_F(ErrorHandler, AnErrorObjectIsToldInFull) {
    Must(table::Create(sandbox.Path("SALES.DBF"), {{"ID", table::FieldType::Number, 3}}));
    table::WorkArea* sales = Must(table::Use(sandbox.Path("SALES.DBF"), "SALES"));
    Must(sales->Append());
    RuntimeError error = RuntimeError::From({Failure::Io, "Cannot write", "SALES.DBF", ENOSPC}, "Put", sales);
    error.subCode = RuntimeError::kOpenFailed; // without canRetry, an error like any other
    error.arg = " ID";
    error.argTypeReq = Value::Type::Number;
    LanguageSet(kIndonesian);
    EXPECT_THROW(MyErrorHandler(error), ProgramEnded);

    EXPECT_THAT(Log(), HasSubstr("--------------\r\nArgument         : ID\r\nArgument Number  : 0\r\n"
                                 "Argument Type    : Nil\r\nArg Type Required: Number\r\n"));
    EXPECT_THAT(Log(),
                HasSubstr("Method Self      : \r\nAlias            : SALES   Recno: 1   LastRec: 1\r\n"));
    EXPECT_THAT(Log(),
                HasSubstr("Can Default      : No\r\nCan Retry        : No\r\nTries            : 1\r\n"));
    EXPECT_THAT(Shown(),
                StartsWith("APLIKASI ERROR!!!\r\n\r\n"
                           "Keterangan :  Cannot write - Input/output error ( ID) \r\n"
                           "DOS Error :  No space left on device\r\n"
                           "Argument Beda :  Nil dan Number\r\n"
                           "Catatan 1 :  \r\nCatatan 2 :  \r\nOpen File :  \r\n\r\nPosisi Error : \r\n"));
}

// Where the error is that another copy holds the table, which it changed meanwhile, telling the table's
// count must not wait for it again: the log gives the count as this copy saw it.
TEST_F(ErrorHandler, TheLogTellsATableThatAnotherHoldsAtOnce) {
    const QString path = sandbox.Path("SALES.DBF");
    Must(table::Create(path, {{"ID", table::FieldType::Number, 3}}));
    const auto sales = Must(table::WorkArea::Open(path)), others = Must(table::WorkArea::Open(path));
    for (table::WorkArea* area : {sales.get(), others.get()}) {
        Must(area->Append());
        Must(area->Commit());
    }
    const auto other = Must(sys::Disk().Open(path, {sys::Access::ReadWrite}));
    Must(other->Lock(table::kLockBase, 1, sys::LockKind::Exclusive, sys::Wait::No));

    const auto began = std::chrono::steady_clock::now();
    const QString log = ErrorReport{nullptr, sys::kLockHeldTooLong, {}}.LogRecord(sales.get());
    EXPECT_LT(std::chrono::steady_clock::now() - began, sys::File::kLockPatience / 2);
    EXPECT_THAT(log.toStdString(), HasSubstr("Recno: 1   LastRec: 1\r\n"));
}

TEST_F(ErrorHandler, AFailedOpenAndAProtectedDiskMayBeRetried) {
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] {
             RaiseOpenError({Failure::Io, "Bad sector", "A.QZ2", EIO});
         },
         "Cannot open file : A.QZ2, try again ?\r\nError Message: Bad sector\r\nDOS Error: Input/output"},
        {[] {
             RaiseOpenError({Failure::InUse, "In use", "A.QZ2", EAGAIN});
         },
         "The file cannot be opened: A.QZ2: In use\r\n"
         "Another copy of this program, here or on another computer, is using the file: wait until it is "
         "done, then try again.\r\nTry again? If not, the program ends."},
        {[] {
             Failure scanned{Failure::InUse, "In use", "A.QZ2", EAGAIN};
             scanned.byAnotherProgram = true;
             RaiseOpenError(scanned);
         },
         "The file cannot be opened: A.QZ2: In use\r\n"
         "Another program is using the file: close it, then try again.\r\nTry again? If not, the program "
         "ends."},
        {[] {
             RaiseRetryableError({Failure::Io, "Cannot write", "A.QZ2", EROFS}, "Commit");
         },
         "Write protected disk/diskette !!!\r\nA.QZ2\r\nDOS Error: Read-only file system\r\nTry again ?"},
    };
    for (const auto& [raise, question] : cases) {
        user.Answer(Reply::Yes);
        user.Answer(Reply::No);
        EXPECT_NO_THROW(raise());
        EXPECT_THROW(raise(), ProgramEnded);
        EXPECT_THAT(Shown(), StartsWith(question));
        EXPECT_EQ(user.boxes.back().preset, Reply::Yes);
    }
    EXPECT_FALSE(Logged());
}

TEST_F(ErrorHandler, AFailedOpenSaysWhatToDoInTheUsersLanguage) {
    // Folders as the system spells them, with backslashes on Windows.
    const QString program = QDir::toNativeSeparators(sandbox.Path(""));
    const QString data = QDir::toNativeSeparators(Ret_Dir_DB()),
                  backups = QDir::toNativeSeparators(Ret_Dir_Back());
    const std::tuple<Failure, int, QString> cases[] = {
        {{Failure::Io, "Denied", "A.QZ2", EACCES},
         kIndonesian,
         "Tidak ada izin menulis: minta administrator"},
        {{Failure::Io, "Denied", "A.QZ2", EACCES},
         kEnglish,
         "No permission to write: ask the administrator for the right to write in " + program},
        {{Failure::Io, "Full", "A.QZ2", ENOSPC},
         kIndonesian,
         "Disk penuh: kosongkan sebagian ruang disk, lalu coba lagi."},
        {{Failure::Io, "Read-only", "A.QZ2", EROFS},
         kEnglish,
         "The disk is read-only: make it writable, then try again."},
        {{Failure::Damaged, "Cut short", Ret_Dir_DB() + "/A.QZ2"},
         kIndonesian,
         "Tabel A.QZ2 rusak, mencoba lagi tidak menolong. Bila program bisa mulai, jalankan Data Maintain > "
         "Perbaiki Database. Bila tidak, simpan salinan folder " +
             data + ", lalu pulihkan backup dari disk lain: di " + backups + " tidak ada."},
        {{Failure::Damaged, "Cut short", Ret_Dir_DB() + "/A.QZ2"},
         kEnglish,
         "The table A.QZ2 is damaged and trying again will not help. If the program starts, run Data Maintain > "
         "Repair Database. If not, keep a copy of " +
             data + ", then restore a backup from another disk: there is none in " + backups + "."},
    };
    for (const auto& [failure, language, advice] : cases) {
        LanguageSet(language);
        const bool damaged = failure.kind == Failure::Damaged;
        if (!damaged)
            user.Answer(Reply::No);
        EXPECT_THROW(RaiseOpenError(failure), ProgramEnded);
        EXPECT_THAT(Shown(), HasSubstr((failure.text + "\r\n" + advice).toStdString()));
        // Trying again cannot mend a damaged table: it gets no question.
        EXPECT_EQ(user.boxes.back().buttons == BoxButtons::Ok, damaged);
        EXPECT_EQ(user.boxes.back().caption == "Open failed", !damaged);
    }
    EXPECT_EQ(WhatToDo({Failure::Damaged, "Bad page", Ret_Dir_DB() + "/A.CDX"}),
              "Press OK, then start the program again: the index will be built again.");
    EXPECT_EQ(WhatToDo({Failure::Damaged, "Not a zip archive", Ret_Dir_Back() + "/A.Zip"}), "");
    EXPECT_EQ(WhatToDo({Failure::Invalid, "Too wide", "A.QZ2"}), "");
    // A scanner's hold ends when the scanner is closed, another copy's when its work is done.
    Failure scanned{Failure::InUse, "In use", "A.QZ2"};
    scanned.byAnotherProgram = true;
    EXPECT_EQ(WhatToDo(scanned), "Another program is using the file: close it, then try again.");
    EXPECT_EQ(
        WhatToDo({Failure::InUse, "In use", "A.QZ2"}),
        "Another copy of this program, here or on another computer, is using the file: wait until it is "
        "done, then try again.");
}

TEST_F(ErrorHandler, ADamagedRecordIsToldWithItsFileAndWhatToDo) {
    LanguageSet(kIndonesian);
    LastOpenDBSet(Ret_Dir_DB() + "/M_PELANG.QZ2");
    const QString table = Ret_Dir_DB() + "/M_TRANEX.QZ2";
    EXPECT_THROW(
        RaiseError({Failure::Damaged, "The file is damaged: field MU_KE_N of record 1 holds no value", table},
                   "FieldGet"),
        ProgramEnded);
    EXPECT_THAT(
        Shown(),
        HasSubstr(
            ("Keterangan :  " + QDir::toNativeSeparators(table) +
             ": The file is damaged: field MU_KE_N of record 1 holds no value. Tabel M_TRANEX.QZ2 rusak")
                .toStdString()));
    EXPECT_THAT(Shown(), HasSubstr("jalankan Data Maintain > Perbaiki Database."));
    EXPECT_TRUE(Logged());
}

/// A zip archive holding one file, made by a program of its own.
void WriteArchive(const QString& path, const QString& member, const QString& content) {
    OutputOf("python3", {"-c",
                         "import os, sys, zipfile\n"
                         "os.makedirs(os.path.dirname(sys.argv[1]), exist_ok=True)\n"
                         "with zipfile.ZipFile(sys.argv[1], 'w') as z: z.writestr(sys.argv[2], sys.argv[3])",
                         path, member, content});
}

TEST_F(ErrorHandler, ADamagedTableIsToldWithACommandThatUnpacksTheNewestBackup) {
    const QString program = sandbox.Path("the shop's till");
    Dir_Current_Set(program);
    // The exit writes ".Zip", the Backup button ".zip"; the others are not whole days' backups.
    for (const QString name : {"20250101.zip", "20250301.Zip", "O_20250401.zip", "TEMP.zip", "2025.zip"})
        WriteArchive(Ret_Dir_Back() + "/" + name, "M_KONTRO.QZ2", name);
    sandbox.Write("the shop's till/QZ2DB/M_KONTRO.QZ2", "damaged");

    LanguageSet(kEnglish);
    const QString advice = WhatToDo({Failure::Damaged, "No record", Ret_Dir_DB() + "/M_KONTRO.QZ2"});
    EXPECT_THAT(advice.toStdString(), StartsWith("The table M_KONTRO.QZ2 is damaged"));
    EXPECT_THAT(advice.toStdString(), HasSubstr("20250301.Zip"));
    const QString command = advice.sliced(advice.lastIndexOf("\r\n") + 2);
    ASSERT_THAT(command.toStdString(), StartsWith(kUnpackZip.toStdString()));
    OutputOfCommandLine(command);
    EXPECT_EQ(sandbox.Read("the shop's till/QZ2DB/M_KONTRO.QZ2"), "20250301.Zip");
}

TEST_F(ErrorHandler, ADamagedIndexTakesTheIndexFilesWithIt) {
    for (const char* name : {"M_KURSMA.CDX", "M_TRANSA.CDX", "M_TRANSA.QZ2", "OTHER.CDX", "LAST.CDX"})
        sandbox.Write(QString("QZ2DB/") + name, "x");
    IndexFilesSet({"M_KURSMA", "M_MAUANG"});
    LastOpenDBSet(Ret_Dir_DB() + "/LAST.QZ2");
    const Failure damage{Failure::Damaged, "Bad page", Ret_Dir_DB() + "/M_TRANSA.CDX"};
    EXPECT_THROW(RaiseError(damage, "Seek"), ProgramEnded);

    EXPECT_THAT(Shown(), StartsWith("Assertion Failed..."));
    EXPECT_THAT(sandbox.Names("QZ2DB"), ElementsAre("M_TRANSA.QZ2", "OTHER.CDX"));
    EXPECT_FALSE(Logged());
}

TEST_F(ErrorHandler, ALostConnectionIsOnlyTold) {
    EXPECT_THROW(RaiseError({Failure::Io, "Cannot read", "A.QZ2", ENOTCONN}, "Skip"), ProgramEnded);
    EXPECT_EQ(Shown(), "In Page Error...\r\nNetwork Connection was lost/failed !!!");
    EXPECT_FALSE(Logged());
}

TEST_F(ErrorHandler, AHalfBuiltIndexIsDeletedEvenWhenTheLogCannotBeWritten) {
    sandbox.Write("VOError.log/in the way", "x");
    IndexCreatedSet(sandbox.Write("QZ2DB/M_TRANSA.CDX", "half"));
    EXPECT_THROW(BreakInvariant(), ProgramEnded);
    EXPECT_EQ(user.boxes.size(), 1u);
    EXPECT_THAT(sandbox.Names("QZ2DB"), IsEmpty());
}

TEST_F(ErrorHandler, AnErrorBehindTheWindowIsLoggedWithoutASecondWindow) {
    user.onBox = [](const Box&) { SystemError("From a timer"); };
    EXPECT_THROW(BreakInvariant(), ProgramEnded);
    EXPECT_EQ(user.boxes.size(), 1u);
    EXPECT_THAT(Log(), HasSubstr("From a timer"));
}

TEST(ErrorHandlerDeathTest, CrashesReachTheLogWithTheRoutineThatFailed) {
    const Sandbox sandbox;
    const auto run = [](void (*crash)()) noexcept {
        InstallErrorHandler();
        crash();
    };
    EXPECT_EXIT(run(ThrowUncaught), ExitedWithCode(EXIT_FAILURE), "Too many digits");
    EXPECT_EXIT(run(Fault), ExitedWithCode(EXIT_FAILURE), kFaultName);
    EXPECT_THAT(sandbox.Read("VOError.log").toStdString(),
                AllOf(HasSubstr(": ThrowUncaught (Line: "), HasSubstr(": Fault (Line: ")));
}

TEST(ErrorHandlerDeathTest, AFaultInsideTheReportOfACrashEndsTheProgramAtOnce) {
    const Sandbox sandbox;
    const auto run = [](void (*crash)()) noexcept {
        ScriptedUser user;
        user.onBox = [](const Box&) { RaiseFault(); };
        InstallErrorHandler();
        crash();
    };
    for (void (*crash)() : {ThrowUncaught, Fault})
        EXPECT_EXIT(run(crash), EndedByFault, "");
    // Each crash was logged, and neither fault inside the window.
    const QString log = sandbox.Read("VOError.log");
    EXPECT_EQ(log.count(QString::fromStdString(kBanner)), 2) << log.toStdString();
}

/// At the screen of a death test: a box or the clipboard asked for off the GUI thread, where each would be a
/// widget, ends the process at once with a code of its own.
struct GuiThreadOnly : UserInterface {
    static constexpr int kOffTheGuiThread = 7;

    Reply Show(const Box& box) override {
        Check();
        return UserInterface::Show(box);
    }
    bool SetClipboardText(const QString&) override {
        Check();
        return true;
    }
    static void Check() {
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
            std::fputs("A window off the GUI thread\n", stderr);
            std::_Exit(kOffTheGuiThread);
        }
    }

    Seam<UserInterface> seam{*this};
};

/// An orderly exit, which saves the settings and runs the libraries' exit code, ends the process with a
/// code of its own.
struct NoOrderlyExit : sys::Process {
    static constexpr int kOrderly = 8;

    void Exit(int) override { std::_Exit(kOrderly); }

    Seam<sys::Process> seam{*this};
};

// The GUI thread goes on meanwhile, writing the globals, the settings and the tables, and may hold any lock:
// the report reads none of its globals, and the process ends at once. On Windows ExitProcess would run the
// libraries' detach code: "If one of the terminated threads in the process holds a lock and the DLL detach
// code in one of the loaded DLLs attempts to acquire the same lock, then calling ExitProcess results in a
// deadlock ... it is better to call TerminateProcess than ExitProcess".
TEST(ErrorHandlerDeathTest, ACrashOnAnotherThreadIsLoggedAndEndsTheProgramAtOnceWithoutAWindow) {
    const Sandbox sandbox;
    const auto run = [](void (*crash)()) noexcept {
        GuiThreadOnly user;
        NoOrderlyExit process;
        LastOpenDBSet("/data/M_TRANSA.QZ2");
        ErrorRemarkSetLater([] {
            GuiThreadOnly::Check();
            return QString("Report: Kas");
        });
        InstallErrorHandler();
        std::thread(crash).join();
    };
    for (void (*crash)() : {ThrowUncaught, Fault})
        EXPECT_EXIT(run(crash), ExitedWithCode(EXIT_FAILURE), "");
    const std::string log = sandbox.Read("VOError.log").toStdString();
    EXPECT_THAT(
        log, AllOf(HasSubstr("Description      : Too many digits\r\n"), HasSubstr(": ThrowUncaught (Line: "),
                   HasSubstr(std::string("Description      : ") + kFaultName + "\r\n"),
                   HasSubstr(": Fault (Line: "),
                   HasSubstr("Opening File     : unknown on another thread\r\n"
                             "Remarks          : unknown on another thread\r\n")));
}

} // namespace
