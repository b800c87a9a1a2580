#include "foundation/file_operations.h"

#include <gmock/gmock.h>
#include <QDir>

#include "foundation/file_open.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/seam.h"
#include "tests/foundation/support/scripted_user.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/faulty_disk.h"
#include "tests/platform/system/support/sandbox.h"

namespace {

using namespace std::chrono_literals;

/// Time that passes only as the code under test sleeps, with a look at each sleep.
struct SleepWatch final : sys::Clock {
    std::chrono::milliseconds Ticks() const override { return ticks; }
    void Sleep(std::chrono::milliseconds duration) override {
        ticks += duration;
        if (onSleep)
            onSleep();
    }

    std::chrono::milliseconds ticks{0};
    std::function<void()> onSleep;
    Seam<sys::Clock> seam{*this};
};

struct FileOperations : testing::Test {
    bool Said(const QString& start) const { return user.LastText().startsWith(start); }
    auto Hold(const QString& path) { return Must(sys::Disk().Open(path, {})); }

    Sandbox box;
    ScriptedUser user;
    QString source = box.Write("source", "new content");
    QString target = box.Write("target", "old");
};

TEST(PathTexts, SplitAtEitherSlashAndOnlyADotInTheNameCounts) {
    EXPECT_EQ(VORetFullPath("/a"), "/a/");
    EXPECT_EQ(VORetFullPath("/a\\"), "/a\\");
    EXPECT_EQ(VORetFullPath("  "), "");
    EXPECT_EQ(VORetFileDir("/a\\b.c"), "/a\\");
    EXPECT_EQ(VORetFileDir("b.c"), "");
    EXPECT_EQ(VOChangeExtFile("/v1.2/sales", "CDX"), "/v1.2/sales.CDX");
    EXPECT_EQ(VOChangeExtFile("a.b.c", ".old"), "a.b.old");
}

TEST_F(FileOperations, AFolderIsNoFile) {
    EXPECT_TRUE(VOFile(source + "  "));
    EXPECT_FALSE(VOFile(box.Path()));
    EXPECT_EQ(VOFileSize(box.Path("TAR*.*")), 3);
    EXPECT_TRUE(VOFErase(nullptr, box.Path("missing")));
    EXPECT_TRUE(user.boxes.empty());
}

TEST_F(FileOperations, ErasingTriesAgainUntilTheFileIsLetGo) {
    auto held = Hold(target);
    user.onWait = [&] {
        if (user.waits == 3)
            held.reset();
    };
    EXPECT_TRUE(VOFEraseEx(nullptr, target, 50));
    EXPECT_FALSE(VOFile(target));
    EXPECT_EQ(user.boxes.size(), 3);
    EXPECT_TRUE(
        Said("[VOFErase] Cannot delete file : " + QDir::toNativeSeparators(target) + " !\nStill using"));
    EXPECT_EQ(user.progressTexts.last(), "VOFEraseEx Trying Delete File : \n" +
                                             QDir::toNativeSeparators(target) + "\nTrying: 3 Time(s) !");
    EXPECT_EQ(user.openProgressNotes, 0);
}

TEST_F(FileOperations, ARenameOntoAHeldFileHarmsNeitherAndEndsTheProgramAfterTheLastTry) {
    auto held = Hold(target);
    EXPECT_THROW(VOFRenameEx(nullptr, source, target, 4), ProgramEnded);
    EXPECT_EQ(user.boxes.size(), 4);
    EXPECT_TRUE(Said("[VOFErase] Cannot delete file : " + QDir::toNativeSeparators(target)));
    EXPECT_EQ(box.Read("target"), "old");

    held.reset();
    EXPECT_TRUE(VOFRename(nullptr, source, box.Path("SOURCE")));
    EXPECT_TRUE(VOFRename(nullptr, source, target));
    EXPECT_EQ(box.Read("target"), "new content");
    EXPECT_FALSE(VOFRename(nullptr, source, target));
    EXPECT_TRUE(Said("[VOFRename] Missing source file : " + QDir::toNativeSeparators(source) + " !"));
}

// A held file is asked about, once for each try, naming the step, the file held and what No leaves: No
// changes nothing and the program goes on; Yes once the hold ends changes it.
TEST_F(FileOperations, AHeldEraseOrRenameAsksAndNoLeavesBothFilesAsTheyWere) {
    SleepWatch clock;
    const auto erase = [&] { return EraseOrAsk(nullptr, "Pack", target, "nothing is packed."); };
    const auto rename = [&] { return RenameOrAsk(nullptr, "Pack", source, target, "nothing is packed."); };
    const QString onto = "Pack cannot rename this file to " + QDir::toNativeSeparators(target) + ": ";
    const struct {
        const char* name;
        QString held;
        std::function<bool()> change;
        QString question;
    } cases[] = {
        {"erase", target, erase, "Pack cannot delete this file: "},
        {"rename from", source, rename, onto},
        {"rename onto", target, rename, onto},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box.Write("source", "new content");
        box.Write("target", "old");
        auto held = Hold(c.held);
        user.Answer(Reply::No);
        EXPECT_FALSE(c.change());
        ASSERT_EQ(user.boxes.size(), 1);
        EXPECT_EQ(user.boxes[0].preset, Reply::Yes);
        const QString asked = user.TakeTexts().join("");
        EXPECT_TRUE(asked.startsWith(c.question)) << asked.toStdString();
        EXPECT_TRUE(asked.contains(QDir::toNativeSeparators(c.held) + ": ")) << asked.toStdString();
        EXPECT_TRUE(asked.endsWith("\r\nTry again? If not, nothing is packed.")) << asked.toStdString();
        EXPECT_EQ(box.Read("source"), "new content");
        EXPECT_EQ(box.Read("target"), "old");

        user.Answer(Reply::Yes);
        user.onBox = [&](const Box&) { held.reset(); };
        EXPECT_TRUE(c.change());
        user.onBox = {};
        EXPECT_EQ(user.TakeTexts().size(), 1);
        EXPECT_FALSE(VOFile(source) && VOFile(target));
    }
    EXPECT_TRUE(EraseOrAsk(nullptr, "Pack", box.Path("missing"), {}));
    EXPECT_TRUE(user.boxes.empty());
}

// A scanner's hold of a moment is waited out without a word.
TEST_F(FileOperations, AHoldOfAMomentIsWaitedOutBeforeAnyQuestion) {
    SleepWatch clock;
    auto held = Hold(target);
    clock.onSleep = [&] {
        if (clock.ticks >= 1s)
            held.reset();
    };
    EXPECT_TRUE(EraseOrAsk(nullptr, "Pack", target, "nothing is packed."));
    EXPECT_TRUE(user.boxes.empty());
    EXPECT_FALSE(VOFile(target));
    EXPECT_GE(clock.ticks, 1s);
}

TEST_F(FileOperations, ARefusedCopyLeavesTheTargetAsItWas) {
    EXPECT_FALSE(VOFCopy(nullptr, target, box.Path("./TARGET")));
    EXPECT_TRUE(user.boxes.empty());

    EXPECT_FALSE(VOFCopy(nullptr, box.Path("missing"), target));
    EXPECT_TRUE(Said("[VOFCopy] File source missing : "));

    user.Answer(Reply::No);
    EXPECT_FALSE(VOFCopy(nullptr, source, target, false, true));
    EXPECT_EQ(user.boxes.back().caption, "Overwrite ?");
    EXPECT_EQ(user.boxes.back().preset, Reply::No);

    FaultyDisk disk;
    disk.FailAt(2);
    EXPECT_FALSE(VOFCopy(nullptr, source, target));
    box.Write("source", QByteArray(3000, 'x'));
    disk.FullAfter(3000);
    EXPECT_FALSE(VOFCopy(nullptr, source, target));
    EXPECT_TRUE(user.LastText().endsWith("is not enough !\nSpace Left: 2 KB\nSpace Required: 2 KB"));
    EXPECT_EQ(box.Read("target"), "old");

    disk.FullAfter(3001);
    user.Answer(Reply::Yes);
    EXPECT_TRUE(VOFCopy(nullptr, source, target, false, true));
    EXPECT_EQ(box.Read("target"), box.Read("source"));
}

TEST_F(FileOperations, AShellCopyMakesFoldersAndTakesMasksAndLists) {
    EXPECT_TRUE(VOFCopy(nullptr, source, box.Path("a/b/copy"), true));
    EXPECT_EQ(box.Read("a/b/copy"), "new content");
    EXPECT_TRUE(VOSHCopy(box.Path("*.*"), box.Path("all")));
    EXPECT_EQ(box.Names("all"), (QStringList{"source", "target"}));
    EXPECT_TRUE(
        VOSHCopy(source + QChar::Null + target, box.Path("one") + QChar::Null + box.Path("two"), true));
    EXPECT_EQ(box.Read("two"), "old");
    EXPECT_FALSE(VOSHCopy(box.Path("*.none"), box.Path("all")));
}

TEST_F(FileOperations, TheByteReaderPadsWithBlanksPastTheEnd) {
    FileOpen reader(nullptr, box.Write("bytes", QByteArray::fromHex("ffffffff000d01")));
    EXPECT_EQ(reader.ReadLong(), -1);
    EXPECT_EQ(reader.ReadByte(), 0);
    EXPECT_EQ(reader.Seek(-3, FileOpen::FromCurrent), 2);
    EXPECT_EQ(reader.ReadWord(), 65535);
    EXPECT_EQ(reader.Seek(-1, FileOpen::FromEnd), 6);
    EXPECT_FALSE(reader.IsEof());
    EXPECT_EQ(reader.ReadWord(), 1 + 256 * 32);
    EXPECT_TRUE(reader.IsEof());
    EXPECT_EQ(reader.ReadByte(), -1);
    EXPECT_FALSE(reader.IsError());
    EXPECT_EQ(reader.GoTo(-1), reader.Size());
    EXPECT_TRUE(reader.IsError());
}

TEST_F(FileOperations, AReaderThatDidNotOpenSaysSoOnceAndReadsNothing) {
    FileOpen reader(nullptr, box.Path("missing"));
    EXPECT_EQ(reader.Position(), -1);
    EXPECT_EQ(reader.GoTo(5), 0);
    EXPECT_EQ(reader.ReadStr(10), "");
    EXPECT_EQ(reader.ReadLong(), 0);
    EXPECT_TRUE(reader.IsEof());
    EXPECT_EQ(user.TakeTexts(),
              QStringList{"Error opening file " + QDir::toNativeSeparators(box.Path("missing"))});
}

} // namespace
