#include "platform/system/files.h"

#include <gmock/gmock.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <filesystem>
#include <thread>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/system/native.h"
#include "platform/system/process.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/faulty_disk.h"
#include "tests/platform/system/support/sandbox.h"
#include "tests/platform/system/support/second_process.h"

namespace {

using namespace sys;

constexpr OpenMode kShared{Access::ReadWrite, Share::Shared};
constexpr OpenMode kAlone{Access::Read, Share::Exclusive};

bool FailsAs(Failure::Kind kind, const auto& result) {
    return !result && result.Error().kind == kind;
}

struct Files : testing::Test {
    Sandbox box;
    QString path = box.Write("Data/Sales.dbf", "old");
};

Status AsStatus(const auto& result) {
    return result ? Status() : Status(result.Error());
}

/// Makes a symbolic link; false where the system makes none.
bool Link(const QString& target, const QString& link) {
    std::error_code made;
    if (QFileInfo(target).isDir())
        std::filesystem::create_directory_symlink(target.toStdString(), link.toStdString(), made);
    else
        std::filesystem::create_symlink(target.toStdString(), link.toStdString(), made);
    return !made;
}

bool IsLink(const QString& path) {
    return std::filesystem::is_symlink(path.toStdString());
}

/// A file and a folder outside the program's folders, for links to lead to.
struct Outside {
    explicit Outside(const Sandbox& box) : file(box.Write("Outside/t.txt", "outside")) {}
    QString file, folder = FolderOf(file), nowhere = JoinPath(folder, "new.txt");
};

// Only a lock takes "access denied" for another's hold, as a share's client answers so. An open, a removal or
// a rename refused so lacks a right: it is told as that and not tried again as a file in use.
TEST(Refusals, AccessDeniedIsInUseOnlyForALock) {
    EXPECT_TRUE(IsLockConflict(EACCES));
    EXPECT_TRUE(IsLockConflict(EWOULDBLOCK));
    for (const char* verb : {"open", "remove", "rename", "delete"}) {
        SCOPED_TRACE(verb);
        const Failure denied = OsFailure(verb, "/data/M_TRANSA.QZ2", EACCES);
        EXPECT_EQ(denied.kind, Failure::Io);
        EXPECT_EQ(denied.osCode, EACCES);
        EXPECT_FALSE(denied.byAnotherProgram);
        EXPECT_EQ(OsFailure(verb, "/data/M_TRANSA.QZ2", EWOULDBLOCK).kind, Failure::InUse);
    }
}

TEST(Paths, SplitAndJoinAtEitherSeparator) {
    EXPECT_EQ(JoinPath("/a\\", "/b"), "/a/b");
    EXPECT_EQ(JoinPath("/", "b"), "/b");
    EXPECT_EQ(FolderOf("/a\\b.c"), "/a");
    EXPECT_EQ(FolderOf("/a"), "/");
    EXPECT_EQ(FolderOf("a"), "");
    EXPECT_EQ(BaseNameOf("/a/b.c.d"), "b.c");
    EXPECT_EQ(WithExtension("/a.x/b", ".CDX"), "/a.x/b.CDX");
}

TEST_F(Files, ANameThatNoFileHereCanHaveIsRefusedBeforehand) {
#ifdef Q_OS_WIN
    constexpr bool kWindows = true;
#else
    constexpr bool kWindows = false;
#endif
    const QString folder = box.Path("Data");
    const struct {
        QString name;
        bool onLinux, onWindows;
    } cases[] = {
        {QString(255, u'x'), true, true},
        {QString(256, u'x'), false, false},
        // 256 bytes, and 128 units of UTF-16.
        {QString(128, QChar(0xE9)), false, true},
        {"", false, false},
        {"a/b", false, false},
        {"a\\b", false, false},
        {"CON", true, false},
        {"nul.txt", true, false},
        {"Com1.DBF", true, false},
        {"LPT9", true, false},
        {"AUX .txt", true, false},
        {"COM10", true, true},
        {"CONSOLE.DBF", true, true},
        {"DATA.DBF.", true, false},
        {"DATA.DBF ", true, false},
        {"a:b", true, false},
        {"a<b", true, false},
        {"a?", true, false},
        {"tab\tin", true, false},
        {"M_TRANSA.QZ2", true, true},
    };
    for (const auto& [name, on_linux, on_windows] : cases)
        EXPECT_EQ(NameRefusal(folder, name).isEmpty(), kWindows ? on_windows : on_linux) << qPrintable(name);
    EXPECT_FALSE(NameRefusal(QString(33'000, u'x'), QString(200, u'y')).isEmpty()) << "too long a path";
}

TEST_F(Files, NamesMatchInAnyCaseAndAnExactOneWins) {
    EXPECT_EQ(Resolve(box.Path("DATA\\SALES.DBF")), path);
    EXPECT_EQ(Resolve(box.Path("data/New/x")), box.Path("Data/New/x"));
    EXPECT_FALSE(
        Disk().Open(box.Path("data/sales.dbf"), {Access::ReadWrite, Share::Shared, Creation::MustBeNew}));
    ASSERT_TRUE(ReplaceFile(box.Path("DATA/SALES.DBF"), "new"));
    EXPECT_EQ(box.Names("Data"), QStringList{"Sales.dbf"});

    // Where the system itself matches names in any case, a folder cannot hold both spellings.
    if (QFile::exists(box.Path("Data/sales.dbf")))
        return;
    ASSERT_TRUE(QFile::copy(path, box.Path("Data/sales.dbf")));
    EXPECT_EQ(Resolve(box.Path("DATA/sales.dbf")), box.Path("Data/sales.dbf"));
    EXPECT_TRUE(FailsAs(Failure::Missing, ReadFile(box.Path("Data/other"))));
}

TEST_F(Files, TheCaseBlindLookUpFollowsWhatThisProcessAndOthersChange) {
    const auto create = [&](const QString& name) {
        return bool(Disk().Open(box.Path(name), {Access::ReadWrite, Share::Shared, Creation::MustBeNew}));
    };
    ASSERT_TRUE(create("Data/New.txt"));
    EXPECT_FALSE(create("DATA/NEW.TXT"));
    ASSERT_TRUE(Disk().Rename(box.Path("data/new.txt"), box.Path("Data/Moved.txt")));
    EXPECT_FALSE(create("data/MOVED.txt"));
    ASSERT_TRUE(create("data/NEW.txt"));
    ASSERT_TRUE(Disk().Remove(box.Path("DATA/moved.TXT")));
    ASSERT_TRUE(create("data/moved.txt"));
    EXPECT_EQ(box.Names("Data"), (QStringList{"NEW.txt", "Sales.dbf", "moved.txt"}));

    // Made past the file seam, as another program would. Some file systems' clocks move in ticks.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (const char* name : {"Other.txt", "twin", "TWIN"})
        ASSERT_TRUE(QFile(box.Path(QString("Data/") + name)).open(QFile::WriteOnly));
    EXPECT_EQ(Resolve(box.Path("DATA/OTHER.TXT")), box.Path("Data/Other.txt"));
    // Where the system itself matches names in any case, the second spelling opened the first.
    if (!box.Names("Data").contains("TWIN")) {
        EXPECT_EQ(Resolve(box.Path("Data/Twin")), box.Path("Data/twin"));
        return;
    }
    EXPECT_EQ(Resolve(box.Path("Data/Twin")), box.Path("Data/TWIN"));
    // Of two spellings, one goes and the other stays to be found.
    ASSERT_TRUE(Disk().Remove(box.Path("Data/TWIN")));
    EXPECT_EQ(Resolve(box.Path("Data/Twin")), box.Path("Data/twin"));
}

TEST_F(Files, WhatAStoppedReplacementLeftGoesOnceItsWriterIsGone) {
    SecondProcess writer([&](Channel& test) {
        std::ignore = ReplaceFile(box.Path("Data/held.zip"), [&](File&) {
            test.Send();
            test.Receive();
            return Status();
        });
    });
    writer.Receive();
    box.Write("Data/stale.zip.part", "");
    box.Write("Data/fresh.zip.part", "");
    box.Write("Data/kept.zip", "");
    // As if an earlier process had written them.
    for (const char* name : {"held.zip.part", "stale.zip.part", "kept.zip"})
        ASSERT_TRUE(box.SetModified(QString("Data/") + name, QDateTime::currentDateTime().addDays(-1)));
    RemoveUnfinishedFiles(box.Path("Data"));
    EXPECT_EQ(box.Names("Data"), (QStringList{"Sales.dbf", "fresh.zip.part", "held.zip.part", "kept.zip"}));
    writer.Kill();
    RemoveUnfinishedFiles(box.Path("DATA"));
    EXPECT_EQ(box.Names("Data"), (QStringList{"Sales.dbf", "fresh.zip.part", "kept.zip"}));
}

TEST_F(Files, AnOpenFileCannotBeTakenRemovedOrReplaced) {
    const QString other = box.Write("other", "x");
    {
        const auto file = Disk().Open(path, {});
        EXPECT_TRUE(Disk().Open(path, kShared));
        EXPECT_TRUE(FailsAs(Failure::InUse,
                            Disk().Open(path, {Access::ReadWrite, Share::Exclusive, Creation::Truncate})));
        EXPECT_TRUE(FailsAs(Failure::InUse, Disk().Remove(path)));
        EXPECT_TRUE(FailsAs(Failure::InUse, Disk().Rename(path, other)));
        EXPECT_TRUE(FailsAs(Failure::InUse, Disk().Rename(other, path)));
        EXPECT_EQ(box.Read("Data/Sales.dbf"), "old");
    }
    const auto file = Disk().Open(path, kAlone);
    ASSERT_TRUE(file);
    EXPECT_TRUE(FailsAs(Failure::InUse, Disk().Open(path, {})));
}

TEST_F(Files, ARenameToANewNameNeverReplacesOne) {
    const QString other = box.Write("Data/Other.dbf", "other");
    for (const char* taken : {"Data/Other.dbf", "DATA/OTHER.DBF"}) {
        SCOPED_TRACE(taken);
        const Status refused = Disk().RenameNew(path, box.Path(taken));
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.Error().osCode, EEXIST);
    }
    EXPECT_EQ(box.Read("Data/Sales.dbf"), "old");
    EXPECT_EQ(box.Read("Data/Other.dbf"), "other");
    {
        const auto file = Disk().Open(path, {});
        EXPECT_TRUE(FailsAs(Failure::InUse, Disk().RenameNew(path, box.Path("Data/New.dbf"))));
    }
    ASSERT_TRUE(Disk().RenameNew(path, box.Path("Data/New.dbf")));
    EXPECT_EQ(box.Names("Data"), QStringList({"New.dbf", "Other.dbf"}));
}

TEST_F(Files, AnOpenThatRefusesLinksReachesNothingThroughOne) {
    const QString link = box.Path("Data/Link.dbf"), dangling = box.Path("Data/Dangling.dbf");
    std::error_code made;
    std::filesystem::create_symlink(path.toStdString(), link.toStdString(), made);
    if (made)
        GTEST_SKIP() << "no symbolic links here: " << made.message();
    std::filesystem::create_symlink(box.Path("Data/Gone.dbf").toStdString(), dangling.toStdString());

    const auto refused = ReadFile(link, Links::Refuse);
    ASSERT_TRUE(FailsAs(Failure::Io, refused));
    EXPECT_THAT(refused.Error().text.toStdString(), testing::HasSubstr("link"));
    EXPECT_EQ(ReadFile(link), "old");
    // A link is moved and removed itself, whatever holds the file that it leads to.
    const auto held = Disk().Open(path, kAlone);
    ASSERT_TRUE(held);
    ASSERT_TRUE(Disk().RenameNew(link, box.Path("Data/Moved.dbf")));
    ASSERT_TRUE(Disk().RenameNew(dangling, box.Path("Data/Dangling.bad")));
    EXPECT_TRUE(Disk().Remove(box.Path("Data/Moved.dbf")));
    EXPECT_EQ(box.Names("Data"), QStringList({"Dangling.bad", "Sales.dbf"}));
    EXPECT_EQ(box.Read("Data/Sales.dbf"), "old");
}

// What stands under the temporary name, planted or left by a stop, is removed itself; nothing is written
// through a link, whether under the temporary name or under the file's own, which is replaced itself.
TEST_F(Files, AReplacementIsNeverWrittenThroughALink) {
    const Outside outside(box);
    const QString temporary = path + ".part";
    const struct {
        const char* planted;
        QString target; ///< of a link; none for a file
    } cases[] = {{"a link to a file", outside.file},
                 {"a link that leads nowhere", outside.nowhere},
                 {"a link to a folder", outside.folder},
                 {"a file", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.planted);
        if (c.target.isEmpty())
            box.Write("Data/Sales.dbf.part", "half");
        else if (!Link(c.target, temporary))
            GTEST_SKIP() << "no symbolic links here";
        ASSERT_TRUE(ReplaceFile(path, "new"));
        EXPECT_EQ(box.Read("Data/Sales.dbf"), "new");
        EXPECT_FALSE(IsLink(path));
        EXPECT_EQ(box.Names("Data"), QStringList{"Sales.dbf"});
        EXPECT_EQ(box.Names("Outside"), QStringList{"t.txt"});
        EXPECT_EQ(box.Read("Outside/t.txt"), "outside");
    }
    ASSERT_TRUE(Disk().Remove(path) && Link(outside.file, path));
    ASSERT_TRUE(CopyFile(outside.file, path));
    EXPECT_FALSE(IsLink(path));
    EXPECT_EQ(box.Read("Data/Sales.dbf"), "outside");
    ASSERT_TRUE(ReplaceFile(path, "new"));
    EXPECT_EQ(box.Read("Outside/t.txt"), "outside");

    // A folder is nobody's temporary file: it stays, and the failure says what to do.
    ASSERT_TRUE(QDir().mkpath(temporary));
    const Status refused = ReplaceFile(path, "newer");
    ASSERT_TRUE(FailsAs(Failure::Io, refused));
    EXPECT_THAT(refused.Error().text.toStdString(),
                testing::AllOf(testing::HasSubstr(Shown(temporary).toStdString()),
                               testing::HasSubstr("a folder of that name is in the way"),
                               testing::HasSubstr("Move or remove it")));
    EXPECT_EQ(box.Read("Data/Sales.dbf"), "new");
    EXPECT_TRUE(QFileInfo(temporary).isDir());
}

// A link is no writer's temporary file, however recent what it leads to: it goes itself, and what it leads
// to stays whole.
TEST_F(Files, ALinkUnderATemporaryNameGoesItself) {
    const Outside outside(box);
    ASSERT_TRUE(box.SetModified("Outside/t.txt", QDateTime::currentDateTime().addDays(1)));
    if (!Link(outside.file, box.Path("Data/a.zip.part")))
        GTEST_SKIP() << "no symbolic links here";
    ASSERT_TRUE(Link(outside.folder, box.Path("Data/b.zip.part")));
    RemoveUnfinishedFiles(box.Path("Data"));
    EXPECT_EQ(box.Names("Data"), QStringList{"Sales.dbf"});
    EXPECT_EQ(box.Names("Outside"), QStringList{"t.txt"});
    EXPECT_EQ(box.Read("Outside/t.txt"), "outside");
}

// As the journal's unfinished file is opened: an emptying open that refuses links, and a new file, reach
// nothing through a link, not even a target that does not exist yet.
TEST_F(Files, ANewOrEmptiedFileIsNeverOpenedThroughALink) {
    const Outside outside(box);
    const QString table = box.Write("Data/M_TRANSA.QZ2", "records");
    const QString journal = box.Path("Data/CHANGE_7.TMP"), dangling = box.Path("Data/CHANGE_8.TMP");
    if (!Link(table, journal))
        GTEST_SKIP() << "no symbolic links here";
    ASSERT_TRUE(Link(outside.nowhere, dangling));
    const OpenMode emptying{Access::ReadWrite, Share::Exclusive, Creation::Truncate, Links::Refuse};
    const OpenMode made_new{Access::ReadWrite, Share::Exclusive, Creation::MustBeNew};
    for (const auto& [link, mode] : {std::pair(journal, emptying), std::pair(journal, made_new),
                                     std::pair(dangling, emptying), std::pair(dangling, made_new)}) {
        SCOPED_TRACE(
            qPrintable(FileNameOf(link) + (mode.creation == Creation::Truncate ? " emptied" : " new")));
        auto opened = Disk().Open(link, mode);
        EXPECT_FALSE(opened);
        if (opened) {
            std::ignore = (*opened)->Write(0, "journal");
        }
    }
    EXPECT_EQ(box.Read("Data/M_TRANSA.QZ2"), "records");
    EXPECT_EQ(box.Names("Outside"), QStringList{"t.txt"});
}

// A file whose size someone else chose is refused past the bound, and the bound is all that it takes.
TEST_F(Files, AFileIsReadWithinTheBoundItsReaderSets) {
    const QString journal = box.Write("Data/CHANGE_21.JNL", "0123456789");
    EXPECT_EQ(ReadFile(journal, Links::Refuse, 10), "0123456789");
    QFile sparse(box.Write("Data/CHANGE_22.JNL", ""));
    ASSERT_TRUE(sparse.resize(qint64{1} << 40));
    for (const auto& [file, most] :
         {std::pair(journal, qint64{9}), std::pair(sparse.fileName(), qint64{1} << 20)}) {
        const auto refused = ReadFile(file, Links::Refuse, most);
        ASSERT_TRUE(FailsAs(Failure::Damaged, refused));
        EXPECT_EQ(refused.Error().path, file);
        EXPECT_THAT(refused.Error().text.toStdString(), testing::HasSubstr(Shown(file).toStdString()));
    }
}

TEST_F(Files, LocksBelongToTheFileAndDieWithTheProcess) {
    SecondProcess other([&](Channel& test) {
        const auto file = *Disk().Open(path, kShared);
        EXPECT_TRUE(file->Lock(File::kLockLimit - 1, 1, LockKind::Exclusive, Wait::No));
        EXPECT_TRUE(Disk().Open(path, kShared)); // closing another handle must not release it
        test.Send();
        test.Receive();
    });
    other.Receive();
    const auto file = *Disk().Open(path, kShared);
    EXPECT_TRUE(FailsAs(Failure::InUse, file->Lock(File::kLockLimit - 1, 1, LockKind::Shared, Wait::No)));
    EXPECT_TRUE(file->Lock(0, 1, LockKind::Exclusive, Wait::No));
    other.Kill();
    EXPECT_TRUE(file->Lock(File::kLockLimit - 1, 1, LockKind::Exclusive, Wait::No));
}

TEST_F(Files, AFilesLocksJoinAndSplitAsRangesDo) {
    constexpr qint64 kBase = qint64{1} << 48;
    const auto mine = *Disk().Open(path, kShared);
    const auto other = *Disk().Open(path, kShared);
    const auto free = [&](qint64 offset, LockKind kind = LockKind::Exclusive) {
        const Status locked = other->Lock(kBase + offset, 1, kind, Wait::No);
        return locked && other->Unlock(kBase + offset, 1);
    };
    ASSERT_TRUE(mine->Lock(kBase + 1, 1, LockKind::Exclusive, Wait::No));
    ASSERT_TRUE(mine->Lock(kBase + 1, 1, LockKind::Exclusive, Wait::No)) << "again";
    ASSERT_TRUE(mine->Lock(kBase, 10, LockKind::Exclusive, Wait::No)) << "around the one it holds";
    ASSERT_TRUE(mine->Unlock(kBase + 5, 1));
    EXPECT_THAT((std::vector{free(0), free(1), free(4), free(5), free(6), free(9), free(10)}),
                testing::ElementsAre(false, false, false, File::kUnlocksInPart, false, false, true));

    ASSERT_TRUE(mine->Lock(kBase + 1, 1, LockKind::Shared, Wait::No)) << "to shared";
    EXPECT_TRUE(free(1, LockKind::Shared));
    EXPECT_FALSE(free(1) || free(0, LockKind::Shared));
    ASSERT_TRUE(mine->Unlock(kBase, 10));
    EXPECT_TRUE(free(0) && free(1) && free(9));
}

// Someone waiting for a byte that a file still holds must not get it when the file gives up another.
TEST_F(Files, UnlockingPartOfALockKeepsTheRestFromAWaitingFile) {
    constexpr qint64 kBase = qint64{1} << 48;
    const auto mine = *Disk().Open(path, kShared);
    const auto other = *Disk().Open(path, kShared);
    ASSERT_TRUE(mine->Lock(kBase, 10, LockKind::Exclusive, Wait::No));
    std::atomic<bool> taken = false;
    std::thread waiter([&] { taken = bool(other->Lock(kBase + 7, 1, LockKind::Exclusive, Wait::Yes)); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(mine->Unlock(kBase + 5, 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(taken) << "taken in the moment between";
    EXPECT_TRUE(FailsAs(Failure::InUse, other->Lock(kBase + 6, 1, LockKind::Shared, Wait::No)));
    ASSERT_TRUE(mine->Unlock(kBase, 10));
    waiter.join();
    EXPECT_TRUE(taken);
}

// A copy of the program that froze while it held a lock stops no other for good: the wait ends, and a lock
// let go of meanwhile is taken then.
TEST_F(Files, AWaitForALockEndsAfterItsPatience) {
    constexpr qint64 kByte = qint64{1} << 48;
    using std::chrono::steady_clock;
    const auto mine = *Disk().Open(path, kShared);
    const auto other = *Disk().Open(path, kShared);
    ASSERT_TRUE(mine->Lock(kByte, 1, LockKind::Exclusive, Wait::No));
    for (const LockKind kind : {LockKind::Shared, LockKind::Exclusive}) {
        const auto began = steady_clock::now();
        const Status waited = other->Lock(kByte, 1, kind, Wait::Yes);
        const auto took = steady_clock::now() - began;
        EXPECT_TRUE(FailsAs(Failure::InUse, waited));
        EXPECT_GE(took, File::kLockPatience);
        EXPECT_LT(took, 2 * File::kLockPatience); // ended, with room for a loaded machine
    }
    std::thread letting_go([&] {
        std::this_thread::sleep_for(File::kLockPatience / 3);
        EXPECT_TRUE(mine->Unlock(kByte, 1));
    });
    EXPECT_TRUE(other->Lock(kByte, 1, LockKind::Exclusive, Wait::Yes));
    letting_go.join();
    EXPECT_TRUE(FailsAs(Failure::InUse, mine->Lock(kByte, 1, LockKind::Shared, Wait::No)));
}

// The error boxes show the system's own words for the system's own number.
TEST_F(Files, AFailureKeepsTheSystemsOwnCode) {
    const Status made = Disk().MakeFolder(box.Path("Data"));
    ASSERT_FALSE(made);
    EXPECT_EQ(made.Error().osCode, EEXIST);
    EXPECT_THAT(
        made.Error().text.toStdString(),
        testing::EndsWith(": " + OsErrorText(made.Error().osCode, made.Error().systemCode).toStdString()));
}

// A failure's text is read by a person, who on Windows knows paths by backslashes; its path is compared and
// opened again, and keeps the spelling that it was given.
TEST_F(Files, AFailureNamesItsPathAsThisSystemSpellsItAndKeepsItAsGiven) {
    const QString missing = box.Path("Data/Missing/Sales.dbf");
    const auto opened = Disk().Open(missing, kShared);
    ASSERT_TRUE(FailsAs(Failure::Missing, opened));
    EXPECT_EQ(opened.Error().path, missing);
    EXPECT_THAT(opened.Error().text.toStdString(),
                testing::StartsWith("Cannot open " + QDir::toNativeSeparators(missing).toStdString() + ": "));
}

TEST_F(Files, ASecondProcessInheritsNoClaim) {
    auto file = *Disk().Open(path, kAlone);
    SecondProcess other([](Channel& test) { test.Receive(); });
    file.reset();
    EXPECT_TRUE(Disk().Remove(path));
}

#ifndef Q_OS_WIN
// Whether a file can be removed is the folder's business: its rights, and in a sticky folder the owner. Asked
// by a user who owns nothing here; a test run by root asks it as nobody.
// A pipe is read, copied and claimed by nobody, at once and without a word of seeking; it can be removed.
TEST_F(Files, APipeIsNoFile) {
    const QString pipe = box.Path("Data/CHANGE_3.JNL");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).data(), 0666), 0);
    const auto started = std::chrono::steady_clock::now();
    const std::function<Status()> steps[] = {
        [&] { return AsStatus(ReadFile(pipe, Links::Refuse, 1 << 20)); },
        [&] { return CopyFile(pipe, box.Path("Data/copy")); },
        [&] {
            return AsStatus(Disk().Open(pipe, {Access::ReadWrite, Share::Exclusive}));
        },
    };
    for (const auto& step : steps) {
        const Status refused = step();
        ASSERT_TRUE(FailsAs(Failure::Io, refused));
        EXPECT_THAT(refused.Error().text.toStdString(),
                    testing::AllOf(testing::HasSubstr("no file but a pipe"),
                                   testing::Not(testing::HasSubstr("seek"))));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_TRUE(CheckRemovable(pipe));
    EXPECT_TRUE(Disk().Remove(pipe));
    EXPECT_EQ(box.Names("Data"), QStringList{"Sales.dbf"});
}

// chattr +a or +i on the folder keeps every file in it from going, whatever the file's own flags.
TEST_F(Files, AFolderMarkedAppendOnlyOrImmutableLetsNoFileGo) {
    const QString folder = box.Path("Data");
    const Descriptor handle(::open(QFile::encodeName(folder).data(), O_RDONLY | O_DIRECTORY));
    ASSERT_GE(handle.Get(), 0);
    for (const int flag : {FS_APPEND_FL, FS_IMMUTABLE_FL}) {
        SCOPED_TRACE(flag);
        int flags = 0;
        if (::ioctl(handle.Get(), FS_IOC_GETFLAGS, &flags) != 0)
            GTEST_SKIP() << "this file system keeps no such flags";
        const int plain = flags & ~(FS_APPEND_FL | FS_IMMUTABLE_FL);
        int marked = plain | flag;
        if (::ioctl(handle.Get(), FS_IOC_SETFLAGS, &marked) != 0)
            GTEST_SKIP() << "the folder's flags cannot be set here";
        const Status refused = CheckRemovable(path);
        int cleared = plain;
        ASSERT_EQ(::ioctl(handle.Get(), FS_IOC_SETFLAGS, &cleared), 0);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.Error().osCode, EPERM);
        EXPECT_THAT(refused.Error().text.toStdString(),
                    testing::AllOf(testing::HasSubstr(Shown(folder).toStdString()),
                                   testing::HasSubstr("append-only")));
    }
    EXPECT_TRUE(CheckRemovable(path));
}

TEST_F(Files, AFileCanBeRemovedWhereItsFolderLetsItGo) {
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    ASSERT_TRUE(QFile::setPermissions(base.path(), QFile::Permissions(0x7755)));
    const struct {
        const char* folder;
        QFile::Permissions rights; ///< of the folder
        bool sticky, removable;
    } cases[] = {
        {"open", QFile::Permissions(0x7777), false, true}, // the file itself is read-only
        {"read-only", QFile::Permissions(0x7555), false, false},
        {"sticky", QFile::Permissions(0x7777), true, false},
    };
    for (const auto& c : cases) {
        const QString folder = base.filePath(c.folder), file = folder + "/CHANGE_1.JNL";
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_TRUE(ReplaceFile(file, "before-image"));
        ASSERT_TRUE(QFile::setPermissions(file, QFile::Permissions(0x4444)));
        ASSERT_TRUE(QFile::setPermissions(folder, c.rights));
        if (c.sticky) {
            ASSERT_EQ(::chmod(QFile::encodeName(folder).data(), 01777), 0);
        }
    }
    SecondProcess other([&](Channel&) {
        if (::geteuid() == 0) {
            ASSERT_EQ(::setuid(65534), 0);
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(c.folder);
            const Status removable = CheckRemovable(base.filePath(c.folder) + "/CHANGE_1.JNL");
            EXPECT_EQ(bool(removable), c.removable)
                << (removable ? "" : removable.Error().text.toStdString());
        }
    });
    EXPECT_TRUE(other.Join());
    for (const auto& c : cases)
        QFile::setPermissions(base.filePath(c.folder), QFile::Permissions(0x7777));
}
#endif

TEST_F(Files, ACopyStoppedAnywhereLeavesTheOldOrTheNewContent) {
    const QByteArray content(2'500'000, 'n');
    const QString source = box.Write("source", content);
    for (int n = 1;; ++n) {
        FaultyDisk disk;
        disk.StopAt(n, FaultyDisk::Torn);
        const Status copied = CopyFile(source, path);
        disk.CutPower();
        const QByteArray found = box.Read("Data/Sales.dbf");
        EXPECT_TRUE(found == content || (!copied && found == "old")) << n;
        EXPECT_NE(bool(copied), disk.HasStruck());
        if (copied)
            break;
    }
    EXPECT_EQ(box.Names("Data"), QStringList{"Sales.dbf"});
}

TEST_F(Files, AFullDiskIsReportedAndLeavesNoLitter) {
    FaultyDisk disk;
    disk.FullAfter(2);
    EXPECT_EQ(ReplaceFile(path, "longer").Error().osCode, ENOSPC);
    EXPECT_EQ(box.Read("Data/Sales.dbf"), "old");
    EXPECT_EQ(box.Names("Data"), QStringList{"Sales.dbf"});
}

TEST_F(Files, APowerCutLosesWhatWasNotSynced) {
    FaultyDisk disk;
    const auto file = *Disk().Open(path, kShared);
    ASSERT_TRUE(file->Write(3, "er") && file->Sync() && file->Resize(1) && file->Write(4, "lost"));
    disk.CutPower();
    EXPECT_EQ(box.Read("Data/Sales.dbf"), "older");
}

TEST_F(Files, APowerCutCanLoseTheEntriesThatNoFolderSyncMadeSafe) {
    for (const bool folder_synced : {false, true}) {
        SCOPED_TRACE(folder_synced);
        Sandbox sandbox;
        const QString kept = sandbox.Write("Data/Kept", "kept"), moved = sandbox.Write("Data/Moved", "moved");
        FaultyDisk disk;
        disk.LoseUnsyncedEntries();
        ASSERT_TRUE(ReplaceFile(JoinPath(FolderOf(kept), "Replaced"), "replaced"));
        auto made = *Disk().Open(JoinPath(FolderOf(kept), "Made"),
                                 {Access::ReadWrite, Share::Shared, Creation::MustBeNew});
        ASSERT_TRUE(made->Write(0, "made") && made->Sync());
        made.reset();
        ASSERT_TRUE(Disk().Remove(kept) && Disk().Rename(moved, JoinPath(FolderOf(kept), "Renamed")));
        if (folder_synced) {
            ASSERT_TRUE(Disk().SyncFolder(FolderOf(kept)));
        }
        disk.CutPower();
        EXPECT_EQ(sandbox.Names("Data"), folder_synced ? QStringList({"Made", "Renamed", "Replaced"})
                                                       : QStringList({"Kept", "Moved", "Replaced"}));
        EXPECT_EQ(sandbox.Read(folder_synced ? "Data/Renamed" : "Data/Moved"), "moved");
    }
}

} // namespace
