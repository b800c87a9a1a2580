#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/system/file_system.h"
#include "platform/system/files.h"
#include "platform/system/native_win32.h"
#include "platform/system/process.h"
#include "platform/system/seam.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/run_program.h"
#include "tests/platform/system/support/sandbox.h"
#include "tests/platform/system/support/second_process.h"

// After files.h: windows.h would rename its ReplaceFile.
#include "platform/system/file_system_win32.h"

// The system's own function of that name is not meant here.
#undef ReplaceFile

namespace {

using Clock = std::chrono::steady_clock;

/// Whether `call` came back without the layer's wait for another program's hold (two seconds): within half
/// of it, which leaves a loaded machine room either way. Each call is timed alone.
testing::AssertionResult AtOnce(const std::function<void()>& call) {
    constexpr auto kAtOnce = std::chrono::seconds(1);
    const auto start = Clock::now();
    call();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    if (took < kAtOnce)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "took " << took.count() << " ms";
}

// A listing tells hidden and system files by what Windows keeps of them, not by their names.
TEST(WindowsFileSystem, AListingGivesTheSystemsAttributes) {
    Sandbox box;
    const QString path = box.Write("Data/boot.ini", "x");
    box.Write("Data/plain.txt", "x");
    constexpr DWORD kMarked = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
    ASSERT_TRUE(SetFileAttributesW(sys::WidePath(path).c_str(), kMarked));

    const auto listed = sys::Disk().List(box.Path("Data"));
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 2u);
    EXPECT_EQ(listed->at(0).attributes & (kMarked | FILE_ATTRIBUTE_READONLY), kMarked);
    EXPECT_EQ(listed->at(1).attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), 0u);
    EXPECT_EQ(sys::Disk().Info(path)->attributes & kMarked, kMarked);
    EXPECT_TRUE(sys::Disk().Info(box.Path("Data"))->attributes & FILE_ATTRIBUTE_DIRECTORY);
}

/// Opens the file as a virus scanner or the search indexer does right after a write: sharing reading and
/// writing, not deleting.
HANDLE HoldAsAScanner(const QString& path) {
    return CreateFileW(sys::WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

/// Opens the file as a backup program may: sharing nothing.
HANDLE HoldAsABackup(const QString& path) {
    return CreateFileW(sys::WidePath(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

/// Opens the file as a scanner may that lets others only read beside it.
HANDLE HoldAsAReader(const QString& path) {
    return CreateFileW(sys::WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                       nullptr);
}

/// Runs `step` while another program's handle `held` is closed after a moment.
Status BesideAHoldOfAMoment(HANDLE held, const std::function<Status()>& step) {
    std::thread other_program([&] {
        Sleep(300);
        CloseHandle(held);
    });
    const Status done = step();
    other_program.join();
    return done;
}

/// Opens the file exclusively, and lets go of it at once.
Status ClaimAlone(const QString& path) {
    const auto claim = sys::Disk().Open(path, {sys::Access::ReadWrite, sys::Share::Exclusive});
    return claim ? Status() : claim.Error();
}

struct WindowsFileSystemHolds : testing::TestWithParam<HANDLE (*)(const QString&)> {};

INSTANTIATE_TEST_SUITE_P(ScannerAndBackup, WindowsFileSystemHolds,
                         testing::Values(HoldAsAScanner, HoldAsABackup));

TEST_P(WindowsFileSystemHolds, ASaveWaitsOutAnotherProgramsHoldOfAMoment) {
    Sandbox box;
    const QString path = box.Write("Data/M_KONTRO.QZ2", "old");
    SecondProcess other_program([&](Channel& test) {
        const HANDLE held = GetParam()(second_process::OnDiskNow(path));
        EXPECT_NE(held, INVALID_HANDLE_VALUE);
        test.Send();
        Sleep(800);
        CloseHandle(held);
    });
    other_program.Receive();
    const Status saved = sys::ReplaceFile(path, "new");
    ASSERT_TRUE(saved) << qPrintable(saved.Error().text);
    EXPECT_EQ(box.Read("Data/M_KONTRO.QZ2"), "new");
    EXPECT_EQ(box.Names("Data"), QStringList{"M_KONTRO.QZ2"});
    EXPECT_TRUE(other_program.Join());
}

TEST_P(WindowsFileSystemHolds, RemovingRenamingAndClaimingWaitOutAHoldOfAMoment) {
    Sandbox box;
    const QString path = box.Write("Data/Sales.dbf", "old"), other = box.Write("Data/other", "x");
    const std::function<Status()> steps[] = {
        [&] { return sys::Disk().Rename(other, path); },
        [&] { return sys::Disk().Rename(path, other); },
        [&] { return ClaimAlone(path); },
        [&] { return sys::Disk().Remove(path); },
    };
    for (const auto& step : steps) {
        box.Write("Data/Sales.dbf", "old");
        box.Write("Data/other", "x");
        const HANDLE held = GetParam()(path);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        const Status done = BesideAHoldOfAMoment(held, step);
        EXPECT_TRUE(done) << qPrintable(done.Error().text);
    }
}

// The program's own open files, in this copy and another, must not pass a scanner's hold off as theirs.
TEST(WindowsFileSystem, AHoldOfAMomentIsWaitedOutBesideTheProgramsOwnOpenFiles) {
    Sandbox box;
    const QString path = box.Write("Data/M_TRANEX.QZ2", "old");
    const auto own = sys::Disk().Open(path, {});
    ASSERT_TRUE(own);
    SecondProcess copy_and_scanner([&](Channel& test) {
        const auto copys = sys::Disk().Open(path, {});
        EXPECT_TRUE(copys);
        const HANDLE held = CreateFileW(sys::WidePath(second_process::OnDiskNow(path)).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(held, INVALID_HANDLE_VALUE);
        test.Send();
        Sleep(1500);
        CloseHandle(held);
        test.Receive();
    });
    copy_and_scanner.Receive();
    const auto start = Clock::now();
    const auto opened = sys::Disk().Open(path, {sys::Access::ReadWrite, sys::Share::Shared});
    ASSERT_TRUE(opened) << qPrintable(opened.Error().text);
    EXPECT_GT(Clock::now() - start, std::chrono::milliseconds(500)) << "the scanner was not in the way";
    copy_and_scanner.Send();
    EXPECT_TRUE(copy_and_scanner.Join());
}

/// Reads as a scanner that minds nobody's work does: sharing everything.
HANDLE ReadBeside(const QString& path) {
    return CreateFileW(sys::WidePath(path).c_str(), GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                       nullptr);
}

// Another copy's files are refused at once however it shares them, as the marker files need, while other
// programs may read beside its exclusive one.
TEST(WindowsFileSystem, AnotherCopysFilesAreRefusedAtOnce) {
    Sandbox box;
    const QString shared = box.Write("Data/CopyPlm.rgt", ""), alone = box.Write("Data/VQBackup.sta", "");
    const QString other = box.Write("Data/other", "");
    SecondProcess copy([&](Channel& test) {
        const auto held_shared = sys::Disk().Open(shared, {});
        const auto held_alone = sys::Disk().Open(alone, {sys::Access::ReadWrite, sys::Share::Exclusive});
        EXPECT_TRUE(held_shared && held_alone);
        test.Send();
        test.Receive();
    });
    copy.Receive();
    for (const QString& path : {shared, alone}) {
        EXPECT_TRUE(AtOnce([&] {
            EXPECT_EQ(sys::Disk().Open(path, {sys::Access::Read, sys::Share::Exclusive}).Error().kind,
                      Failure::InUse);
        }));
        EXPECT_TRUE(AtOnce([&] { EXPECT_EQ(sys::Disk().Remove(path).Error().kind, Failure::InUse); }));
        EXPECT_TRUE(AtOnce([&] { EXPECT_EQ(sys::Disk().Rename(other, path).Error().kind, Failure::InUse); }));
    }
    for (const sys::Access access : {sys::Access::Read, sys::Access::ReadWrite}) {
        EXPECT_TRUE(AtOnce([&] {
            EXPECT_EQ(sys::Disk().Open(alone, {access, sys::Share::Shared}).Error().kind, Failure::InUse);
        }));
    }
    EXPECT_TRUE(sys::Disk().Open(shared, {sys::Access::ReadWrite, sys::Share::Shared}));
    const HANDLE reader = ReadBeside(alone);
    EXPECT_NE(reader, INVALID_HANDLE_VALUE);
    CloseHandle(reader);

    // An earlier build opened a shared File sharing reading and writing, then waited for the presence
    // byte without bound. The exclusive File must refuse that open itself. CreateFile's FILE_SHARE_DELETE:
    // "If this flag is not specified, but the file or device has been opened for delete access, the
    // function fails."
    const HANDLE earlier_build = HoldAsAScanner(alone);
    EXPECT_EQ(earlier_build, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
    CloseHandle(earlier_build);
    copy.Send();
    EXPECT_TRUE(copy.Join());
}

/// As another copy that looks for the file's holder again and again does: takes the presence byte for a
/// test, until the file `stop` is there; then tells the test how many tests it made.
void LookUntilStopped(Channel& test, const QString& path, const QString& stop) {
    const sys::Descriptor beside(
        reinterpret_cast<sys::Descriptor::Native>(ReadBeside(second_process::OnDiskNow(path))));
    ASSERT_NE(beside.Get<HANDLE>(), INVALID_HANDLE_VALUE);
    const std::wstring stopped = sys::WidePath(second_process::OnDiskNow(stop));
    test.Send();
    int looks = 0;
    while (GetFileAttributesW(stopped.c_str()) == INVALID_FILE_ATTRIBUTES) {
        OVERLAPPED at{};
        at.OffsetHigh = DWORD(sys::File::kLockLimit >> 32);
        if (LockFileEx(beside.Get<HANDLE>(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                       &at)) {
            UnlockFileEx(beside.Get<HANDLE>(), 0, 1, 0, &at);
            ++looks;
        }
    }
    test.Send(QByteArray::number(looks));
}

// Another copy that looks for a file's holder locks the presence byte for a moment (LockFileEx with
// LOCKFILE_FAIL_IMMEDIATELY, "returns immediately if it is unable to acquire the requested lock"): an
// open that meets the test waits it out rather than taking it for a File's hold.
TEST(WindowsFileSystem, AnotherCopysLookAtTheHolderIsAHoldOfAMoment) {
    Sandbox box;
    const QString path = box.Write("Data/M_TRANSA.QZ2", "x");
    const QString stop = box.Path("Data/stop");
    SecondProcess looking_copy([&](Channel& test) { LookUntilStopped(test, path, stop); });
    looking_copy.Receive();
    int opens = 0, refused = 0;
    for (const auto end = Clock::now() + std::chrono::milliseconds(1000); Clock::now() < end; ++opens) {
        if (!sys::Disk().Open(path, {sys::Access::ReadWrite, sys::Share::Shared}))
            ++refused;
    }
    box.Write("Data/stop", "");
    EXPECT_EQ(refused, 0) << "of " << opens;
    EXPECT_GT(looking_copy.Receive().toInt(), 0) << "the copy looked meanwhile";
    EXPECT_TRUE(looking_copy.Join());
}

// Beside another program's hold, another copy's look of a moment at the same file is no File of ours: the
// hold is waited out, each time.
TEST(WindowsFileSystem, AnotherCopysLookIsNoHoldOfOurs) {
    Sandbox box;
    const QString path = box.Write("Data/M_TRANSA.QZ2", "x");
    const QString stop = box.Path("Data/stop");
    SecondProcess looking_copy([&](Channel& test) { LookUntilStopped(test, path, stop); });
    looking_copy.Receive();
    for (int round = 0; round < 3; ++round) {
        const HANDLE scanner = HoldAsAScanner(path);
        ASSERT_NE(scanner, INVALID_HANDLE_VALUE);
        std::thread scanned([scanner] {
            Sleep(300);
            CloseHandle(scanner);
        });
        const auto opened = sys::Disk().Open(path, {sys::Access::ReadWrite, sys::Share::Exclusive});
        scanned.join();
        EXPECT_TRUE(opened) << "round " << round << ": " << qPrintable(opened.Error().text);
    }
    box.Write("Data/stop", "");
    EXPECT_TRUE(looking_copy.Join());
}

// An earlier build's exclusive File shares reading and keeps the presence byte alone: an open beside it
// passes CreateFile and then meets the byte, which is no look of a moment, so it fails soon. LockFileEx with
// LOCKFILE_EXCLUSIVE_LOCK "requests an exclusive lock"; without it the lock is shared, which an exclusive
// lock refuses.
TEST(WindowsFileSystem, AnEarlierBuildsExclusiveFileIsRefusedSoon) {
    Sandbox box;
    const QString path = box.Write("Data/M_TRANSA.QZ2", "x");
    const HANDLE earlier_build = CreateFileW(sys::WidePath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                             FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(earlier_build, INVALID_HANDLE_VALUE);
    OVERLAPPED at{};
    at.OffsetHigh = DWORD(sys::File::kLockLimit >> 32);
    ASSERT_TRUE(LockFileEx(earlier_build, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at));
    EXPECT_TRUE(AtOnce([&] { EXPECT_EQ(sys::Disk().Open(path, {}).Error().kind, Failure::InUse); }));
    CloseHandle(earlier_build);
}

/// Has every lock of the presence byte fail as on a share without byte-range locks.
class NoByteLocks final : public sys::FileCalls {
public:
    BOOL LockByte(HANDLE, DWORD, OVERLAPPED*) override {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
};

// Only a refused test lock tells of a File; one that fails otherwise leaves another program's hold a hold
// of a moment. LockFileEx: "If the function fails, the return value is zero ... call GetLastError", which
// says ERROR_LOCK_VIOLATION for a lock that another holds.
TEST(WindowsFileSystem, APresenceTestThatFailsOtherwiseTellsOfNoFile) {
    Sandbox box;
    const QString path = box.Write("Data/M_KONTRO.QZ2", "x");
    NoByteLocks calls;
    const Seam<sys::FileCalls> seam(calls);
    const std::function<Status()> steps[] = {
        [&] { return ClaimAlone(path); },
        [&] { return sys::Disk().Remove(path); },
    };
    for (const auto& step : steps) {
        box.Write("Data/M_KONTRO.QZ2", "x");
        const HANDLE held = HoldAsAScanner(path);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        const Status done = BesideAHoldOfAMoment(held, step);
        EXPECT_TRUE(done) << qPrintable(done.Error().text);
    }
}

// A hold that lasts is waited for two seconds, not for as long as it lasts, and is told from a copy's: one
// that lets others read is another program's too, where a write is what it keeps out.
TEST(WindowsFileSystem, AHoldThatLastsIsAnotherProgramsAfterTwoSeconds) {
    Sandbox box;
    const QString path = box.Write("Data/VQBackup.sta", "x"), other = box.Write("Data/other", "");
    const std::function<Status()> steps[] = {
        [&] { return ClaimAlone(path); },
        [&] { return sys::Disk().Rename(other, path); },
        [&] {
            const auto file = sys::Disk().Open(path, {.access = sys::Access::ReadWrite});
            return file ? Status() : Status(file.Error());
        },
    };
    // Each step's hold lasts until the step has ended, but ten seconds at the most: a step that waited for it
    // to end would take those. The bounds lie midway, between at once and the wait, and between the wait and
    // the hold's end.
    constexpr auto kHold = std::chrono::seconds(10), kWait = std::chrono::seconds(2);
    for (const auto hold : {HoldAsABackup, HoldAsAReader}) {
        for (const auto& step : steps) {
            const HANDLE held = hold(path), ended = CreateEventW(nullptr, true, false, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
            std::thread backup([&] {
                WaitForSingleObject(ended, DWORD(std::chrono::milliseconds(kHold).count()));
                CloseHandle(held);
            });
            const auto start = Clock::now();
            const Status done = step();
            const auto waited = Clock::now() - start;
            SetEvent(ended);
            backup.join();
            CloseHandle(ended);
            EXPECT_GE(waited, kWait / 2);
            EXPECT_LT(waited, (kWait + kHold) / 2);
            ASSERT_FALSE(done);
            EXPECT_EQ(done.Error().kind, Failure::InUse);
            EXPECT_TRUE(done.Error().byAnotherProgram);
            EXPECT_EQ(done.Error().path, path);
        }
    }
}

/// Refuses, as Windows does and Wine does not, to rename a folder while a file inside it is open.
class WindowsFolderMoves final : public sys::FileCalls {
public:
    BOOL Move(const wchar_t* from, const wchar_t* to, DWORD flags) override {
        const auto everything = QDir::Files | QDir::Hidden | QDir::System;
        for (QDirIterator inside(QString::fromWCharArray(from), everything, QDirIterator::Subdirectories);
             inside.hasNext();) {
            const sys::Descriptor alone(reinterpret_cast<sys::Descriptor::Native>(CreateFileW(
                sys::WidePath(inside.next()).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)));
            if (alone.Get<HANDLE>() == INVALID_HANDLE_VALUE) {
                SetLastError(ERROR_ACCESS_DENIED);
                return FALSE;
            }
        }
        return FileCalls::Move(from, to, flags);
    }
};

// A new data folder is renamed into place at the first start, when a scanner looks at each new file.
TEST(WindowsFileSystem, AFolderIsRenamedOnceAnotherProgramLetsGoOfAFileInside) {
    Sandbox box;
    const QString inside = box.Write("QZ2DB.part/Sub/M_KONTRO.QZ2", "x");
    WindowsFolderMoves calls;
    const Seam<sys::FileCalls> seam(calls);
    const HANDLE held = HoldAsAScanner(inside);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::thread scanner([&] {
        Sleep(300);
        CloseHandle(held);
    });
    const Status renamed = sys::Disk().Rename(box.Path("QZ2DB.part"), box.Path("QZ2DB"));
    scanner.join();
    ASSERT_TRUE(renamed) << qPrintable(renamed.Error().text);
    EXPECT_EQ(box.Read("QZ2DB/Sub/M_KONTRO.QZ2"), "x");

    // A file that this layer holds inside is no moment's.
    const auto own = sys::Disk().Open(box.Path("QZ2DB/Sub/M_KONTRO.QZ2"), {});
    EXPECT_TRUE(AtOnce([&] {
        EXPECT_EQ(sys::Disk().Rename(box.Path("QZ2DB"), box.Path("Moved")).Error().kind, Failure::InUse);
    }));
}

/// Refuses the first `refusals` renames as Windows refuses one that replaces a file that another program
/// holds open.
class RefusedMoves final : public sys::FileCalls {
public:
    explicit RefusedMoves(int refusals) : refusals_(refusals) {}
    BOOL Move(const wchar_t* from, const wchar_t* to, DWORD flags) override {
        if (refusals_-- <= 0)
            return FileCalls::Move(from, to, flags);
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }

private:
    int refusals_;
};

// A hold may end between the refusal and the look for its holder; a refusal with nobody holding the file
// again is a right that the program lacks, and is no reason to wait.
TEST(WindowsFileSystem, ARefusalWhoseHolderIsGoneIsTriedOnceMore) {
    Sandbox box;
    const QString path = box.Write("Data/M_KONTRO.QZ2", "old"), other = box.Write("Data/other", "new");
    {
        RefusedMoves calls(1);
        const Seam<sys::FileCalls> seam(calls);
        const Status renamed = sys::Disk().Rename(other, path);
        ASSERT_TRUE(renamed) << qPrintable(renamed.Error().text);
    }
    RefusedMoves calls(1'000);
    const Seam<sys::FileCalls> seam(calls);
    Status renamed;
    EXPECT_TRUE(AtOnce([&] { renamed = sys::Disk().Rename(path, other); }));
    ASSERT_FALSE(renamed);
    EXPECT_EQ(renamed.Error().systemCode, ERROR_ACCESS_DENIED);
    EXPECT_EQ(box.Read("Data/M_KONTRO.QZ2"), "new");
}

// The windows are drawn, and what was posted runs, while a call waits for another program.
TEST(WindowsFileSystem, TheProgramGoesOnDrawingWhileAFileIsWaitedFor) {
    Sandbox box;
    const QString path = box.Write("Data/Sales.dbf", "old");
    const HANDLE held = HoldAsAScanner(path);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::atomic<bool> drawn = false;
    std::thread scanner([&] {
        // Lets go once the program has drawn meanwhile, or else after a while.
        for (int pause = 0; pause < 60 && !drawn; ++pause)
            Sleep(25);
        CloseHandle(held);
    });
    const QObject context;
    QTimer::singleShot(0, &context, [&] { drawn = true; });
    const Status removed = sys::Disk().Remove(path);
    scanner.join();
    ASSERT_TRUE(removed) << qPrintable(removed.Error().text);
    EXPECT_TRUE(drawn);
}

// The marker files tell a running copy by this refusal, and a start must not wait for it.
TEST(WindowsFileSystem, AFileThatThisLayerHoldsIsRefusedAtOnce) {
    Sandbox box;
    const QString path = box.Write("Data/marker", ""), other = box.Write("Data/other", "");
    for (const sys::Share share : {sys::Share::Shared, sys::Share::Exclusive}) {
        const auto held = sys::Disk().Open(path, {sys::Access::Read, share});
        ASSERT_TRUE(held);
        EXPECT_TRUE(AtOnce([&] { EXPECT_EQ(sys::Disk().Remove(path).Error().kind, Failure::InUse); }));
        EXPECT_TRUE(AtOnce([&] { EXPECT_EQ(sys::Disk().Rename(other, path).Error().kind, Failure::InUse); }));
        EXPECT_TRUE(AtOnce([&] {
            const auto claim = sys::Disk().Open(path, {sys::Access::Read, sys::Share::Exclusive});
            EXPECT_EQ(claim.Error().kind, Failure::InUse);
            EXPECT_FALSE(claim.Error().byAnotherProgram);
        }));
    }
}

TEST(WindowsFileSystem, PathsPastMaxPathAreSavedAndListed) {
    Sandbox box;
    QString folder = box.Path("Data");
    while (folder.size() <= MAX_PATH)
        folder = sys::JoinPath(folder, QString(40, u'f'));
    const QString path = sys::JoinPath(folder, "Sales.dbf");
    ASSERT_TRUE(sys::MakeFolders(folder));
    for (const char* content : {"old", "new"}) {
        const Status saved = sys::ReplaceFile(path, content);
        ASSERT_TRUE(saved) << qPrintable(saved.Error().text);
    }
    const auto listed = sys::Disk().List(folder);
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 1u);
    EXPECT_EQ(listed->front().name, "Sales.dbf");
    EXPECT_EQ(listed->front().size, 3);
    EXPECT_EQ(sys::ReadFile(sys::JoinPath(folder, "SALES.DBF")).ValueOr({}), "new");
    EXPECT_EQ(sys::FindFiles(sys::JoinPath(folder, "*.dbf")).size(), 1u);
    EXPECT_TRUE(sys::Disk().Remove(path));
    EXPECT_TRUE(sys::Disk().RemoveFolder(folder));

    // The form that takes such a path letter for letter.
    const QString tail = QString(MAX_PATH, u'x');
    const auto wide = [](const QString& path) { return QString::fromStdWString(sys::WidePath(path)); };
    EXPECT_EQ(wide("C:/a/./b/../" + tail), R"(\\?\C:\a\)" + tail);
    EXPECT_EQ(wide("//server/share/" + tail), R"(\\?\UNC\server\share\)" + tail);
    EXPECT_EQ(wide("C:/a/./b"), R"(C:\a\.\b)");
    EXPECT_EQ(wide("relative/" + tail), R"(relative\)" + tail);
}

// Windows drops a final dot or space of a name and takes a device's name for the device, on any path.
TEST(WindowsFileSystem, ANameThatWindowsWouldAlterReachesNoOtherFile) {
    Sandbox box;
    box.Write("Data/DATA.DBF", "table");
    for (const char* name :
         {"Data/DATA.DBF.", "Data/DATA.DBF ", "Data./DATA.DBF", "Data/NUL", "Data/con.txt", "Data/a<b"}) {
        const QString path = box.Path(name);
        const auto found = sys::Disk().Info(path);
        ASSERT_FALSE(found) << name;
        EXPECT_EQ(found.Error().systemCode, ERROR_INVALID_NAME) << name;
        EXPECT_EQ(found.Error().kind, Failure::Io) << name;
        EXPECT_FALSE(sys::Disk().Open(
            path, {sys::Access::ReadWrite, sys::Share::Shared, sys::Creation::CreateIfMissing}))
            << name;
        EXPECT_FALSE(sys::Disk().Remove(path)) << name;
        EXPECT_FALSE(sys::Disk().List(path)) << name;
        EXPECT_FALSE(sys::IsSameFile(path, box.Path("Data/DATA.DBF"))) << name;
    }
    EXPECT_EQ(box.Names("Data"), QStringList{"DATA.DBF"});
    EXPECT_EQ(box.Read("Data/DATA.DBF"), "table");
}

// A name too long, a pulled-out drive and a name no file can have are neither missing files nor a
// plain I/O error.
TEST(WindowsFileSystem, FailuresOfNamesAndDrivesSayWhatTheyAre) {
    const struct {
        DWORD code;
        int errno_code;
    } cases[] = {
        {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG}, {ERROR_NOT_READY, ENODEV}, {ERROR_INVALID_NAME, EINVAL}};
    for (const auto& [code, errno_code] : cases) {
        const Failure failure = sys::WindowsFailure("open", "X:/a", code);
        EXPECT_EQ(failure.kind, Failure::Io) << code;
        EXPECT_EQ(failure.osCode, errno_code) << code;
        EXPECT_TRUE(failure.text.endsWith(sys::WindowsErrorText(code))) << code;
    }
}

// The full disk of a write, of a handle's write and a user's spent quota alike: "free some space".
TEST(WindowsFileSystem, AFullDiskAndASpentQuotaReadAsAFullDisk) {
    for (const DWORD code :
         {DWORD(ERROR_DISK_FULL), DWORD(ERROR_HANDLE_DISK_FULL), sys::kDiskQuotaExceeded}) {
        const Failure failure = sys::WindowsFailure("write", "X:/a", code);
        EXPECT_TRUE(sys::MeansDiskFull(failure.osCode)) << code;
        EXPECT_EQ(failure.systemCode, int(code));
        EXPECT_TRUE(failure.text.endsWith(sys::WindowsErrorText(code))) << code;
    }
    EXPECT_FALSE(sys::MeansDiskFull(sys::WindowsFailure("write", "X:/a", ERROR_ACCESS_DENIED).osCode));
}

TEST(WindowsFileSystem, AFolderIsSyncedOnADiskAndOnAShare) {
    Sandbox box;
    const QString file = box.Write("Data/Sales.dbf", "x");
    EXPECT_TRUE(sys::Disk().SyncFolder(box.Path("Data")));
    EXPECT_TRUE(sys::ReplaceFile(ShareOf(box.Path("Data")) + R"(\Sales.dbf)", "y"));
    EXPECT_EQ(box.Read("Data/Sales.dbf"), "y");
    EXPECT_FALSE(sys::Disk().SyncFolder(file));
    EXPECT_EQ(sys::Disk().SyncFolder(box.Path("Missing")).Error().kind, Failure::Missing);
}

// A table held alone may be read beside it, as a scanner or a backup program reads, but written by no
// other program: CreateFile's share mode without FILE_SHARE_WRITE refuses every later open for writing.
TEST(WindowsFileSystem, AFileHeldAloneIsWrittenByNoOtherProgram) {
    Sandbox box;
    const QString path = box.Write("QZ2DB/M_TRANSA.QZ2", "records");
    constexpr DWORD kAnyShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const auto open = [&](DWORD access) {
        return sys::Descriptor(reinterpret_cast<sys::Descriptor::Native>(
            CreateFileW(sys::WidePath(path).c_str(), access, kAnyShare, nullptr, OPEN_EXISTING, 0, nullptr)));
    };
    for (const sys::Access access : {sys::Access::Read, sys::Access::ReadWrite}) {
        const auto alone = sys::Disk().Open(path, {access, sys::Share::Exclusive});
        ASSERT_TRUE(alone);
        EXPECT_EQ(open(GENERIC_WRITE).Get<HANDLE>(), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
        EXPECT_NE(open(GENERIC_READ).Get<HANDLE>(), INVALID_HANDLE_VALUE);
    }
}

/// Refuses a range lock that another handle holds as an SMB server may: with ERROR_SHARING_VIOLATION.
class ServerLocks final : public sys::FileCalls {
public:
    BOOL LockRange(HANDLE file, DWORD flags, qint64 length, OVERLAPPED* at) override {
        if (FileCalls::LockRange(file, flags, length, at))
            return TRUE;
        if (GetLastError() == ERROR_LOCK_VIOLATION)
            SetLastError(ERROR_SHARING_VIOLATION);
        return FALSE;
    }
};

// A lock refused with either answer is another's: in use, and waited for.
TEST(WindowsFileSystem, ALockRefusedAsAServerRefusesItIsAnothersAndWaitedFor) {
    Sandbox box;
    const QString path = box.Write("QZ2DB/M_TABLID.QZ2", "ids");
    ServerLocks calls;
    const Seam<sys::FileCalls> seam(calls);
    constexpr qint64 kRecord = qint64{1} << 48;
    auto holder = *sys::Disk().Open(path, {sys::Access::ReadWrite, sys::Share::Shared});
    auto waiter = *sys::Disk().Open(path, {sys::Access::ReadWrite, sys::Share::Shared});
    ASSERT_TRUE(holder->Lock(kRecord, 1, sys::LockKind::Exclusive, sys::Wait::No));
    const Status refused = waiter->Lock(kRecord, 1, sys::LockKind::Exclusive, sys::Wait::No);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error().kind, Failure::InUse);
    std::thread other_computer([&] {
        Sleep(500);
        std::ignore = holder->Unlock(kRecord, 1);
    });
    const Status waited = waiter->Lock(kRecord, 1, sys::LockKind::Exclusive, sys::Wait::Yes);
    other_computer.join();
    EXPECT_TRUE(waited) << qPrintable(waited.Error().text);
}

/// Refuses every range lock with an error that says no other holds it, as a server may that keeps none.
class NoLocks final : public sys::FileCalls {
public:
    BOOL LockRange(HANDLE, DWORD, qint64, OVERLAPPED*) override {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
};

// Only another's lock is waited for: one that the system refuses otherwise is told at once, as it is.
TEST(WindowsFileSystem, OnlyAnothersLockIsWaitedFor) {
    Sandbox box;
    const QString path = box.Write("QZ2DB/M_TRANSA.QZ2", "x");
    auto file = *sys::Disk().Open(path, {sys::Access::ReadWrite, sys::Share::Shared});
    NoLocks calls;
    const Seam<sys::FileCalls> seam(calls);
    const auto began = Clock::now();
    const Status locked = file->Lock(qint64{1} << 48, 1, sys::LockKind::Exclusive, sys::Wait::Yes);
    // Midway between at once and the wait for another's lock.
    EXPECT_LT(Clock::now() - began, sys::File::kLockPatience / 2);
    ASSERT_FALSE(locked);
    EXPECT_EQ(locked.Error().kind, Failure::Io);
    EXPECT_EQ(locked.Error().systemCode, int(ERROR_NOT_SUPPORTED));
}

/// Has one file pending deletion, as Windows has a file that was removed while another program held it
/// sharing deletion, until that program lets go: it is listed still, but every open refuses it with "access
/// denied" (STATUS_DELETE_PENDING), even of its attributes. Wine removes it at once.
class PendingDeletion final : public sys::FileCalls {
public:
    explicit PendingDeletion(const QString& path) : path_(sys::WidePath(path)) {}
    HANDLE Open(const wchar_t* path, DWORD access, DWORD share, DWORD creation, DWORD flags) override {
        return Refuses(path) ? INVALID_HANDLE_VALUE : FileCalls::Open(path, access, share, creation, flags);
    }
    DWORD Attributes(const wchar_t* path) override {
        return Refuses(path) ? INVALID_FILE_ATTRIBUTES : FileCalls::Attributes(path);
    }
    std::atomic<bool> pending = true;

private:
    bool Refuses(const wchar_t* path) {
        if (!pending || path != path_)
            return false;
        SetLastError(ERROR_ACCESS_DENIED);
        return true;
    }

    std::wstring path_;
};

// A file pending deletion is another program's hold, not a missing right, and is waited for as one.
TEST(WindowsFileSystem, AFilePendingDeletionIsAnotherProgramsHold) {
    Sandbox box;
    const QString path = box.Write("QZ2DB/CHANGE_3.JNL", "journal");
    const sys::OpenMode mode{sys::Access::ReadWrite, sys::Share::Exclusive, sys::Creation::CreateIfMissing};
    PendingDeletion calls(path);
    const Seam<sys::FileCalls> seam(calls);
    const auto refused = sys::Disk().Open(path, mode);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error().kind, Failure::InUse);
    EXPECT_TRUE(refused.Error().byAnotherProgram);
    std::thread other_program([&] {
        Sleep(300);
        calls.pending = false;
    });
    const auto opened = sys::Disk().Open(path, mode);
    other_program.join();
    EXPECT_TRUE(opened) << qPrintable(opened.Error().text);
}

/// Has a link that leads nowhere stand under one name, as Windows has one where Wine makes none: an open
/// that follows it reaches its target, and CREATE_NEW makes that; one that opens the reparse point itself
/// finds the name taken.
class DanglingLink final : public sys::FileCalls {
public:
    DanglingLink(const QString& link, const QString& target)
        : link_(sys::WidePath(link)), target_(sys::WidePath(target)) {}
    HANDLE Open(const wchar_t* path, DWORD access, DWORD share, DWORD creation, DWORD flags) override {
        if (path != link_)
            return FileCalls::Open(path, access, share, creation, flags);
        if (!(flags & FILE_FLAG_OPEN_REPARSE_POINT))
            return FileCalls::Open(target_.c_str(), access, share, creation, flags);
        SetLastError(ERROR_FILE_EXISTS);
        return INVALID_HANDLE_VALUE;
    }

private:
    std::wstring link_, target_;
};

// A new file is made in the place of its name, never at the target of a link that stands there.
TEST(WindowsFileSystem, ANewFileIsNeverMadeThroughALink) {
    Sandbox box;
    const QString link = box.Path("QZ2Back/20261230-new.Zip.part"), target = box.Path("Outside/t.txt");
    Must(sys::MakeFolders(sys::FolderOf(link)));
    Must(sys::MakeFolders(sys::FolderOf(target)));
    DanglingLink calls(link, target);
    const Seam<sys::FileCalls> seam(calls);
    const auto refused =
        sys::Disk().Open(link, {sys::Access::ReadWrite, sys::Share::Exclusive, sys::Creation::MustBeNew});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error().osCode, EEXIST);
    EXPECT_EQ(box.Names("Outside"), QStringList());
}

} // namespace
