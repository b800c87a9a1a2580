#include "maintenance/zip_job.h"

#include <gmock/gmock.h>
#include <QDir>

#include "maintenance/file_steps.h"
#include "platform/system/file_system.h"
#include "tests/data/support/endings.h"
#include "tests/foundation/support/scripted_user.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/faulty_disk.h"
#include "tests/platform/system/support/other_program.h"
#include "tests/platform/system/support/sandbox.h"

namespace {

using testing::_;
using testing::ElementsAre;

struct ZipJobTest : testing::Test {
    ZipJobTest() {
        box.Write("Data/M_ONE.QZ2", "one");
        box.Write("Data/M_TWO.QZ2", "two");
    }

    bool Compress(const QStringList& files = {"M_ONE.QZ2", "M_TWO.QZ2"}) {
        return Run(&ZipJob::StartCompress, files);
    }
    bool Uncompress(const QStringList& members) { return Run(&ZipJob::StartUncompress, members); }

    bool Run(bool (ZipJob::*start)(), const QStringList& files) {
        ZipJob job;
        job.cFilesPath = box.Path("Data");
        job.aFiles = files;
        job.lWriteLog = write_log;
        job.TargetFile(archive);
        return (job.*start)();
    }

    Sandbox box;
    ScriptedUser user;
    QString archive = box.Write("day.zip", "old");
    bool write_log = false;
};

TEST_F(ZipJobTest, AFailedBackupSaysWhyAndKeepsTheOldArchive) {
    EXPECT_FALSE(Compress({}));
    EXPECT_FALSE(Compress({"M_ONE.QZ2", "M_LOST.QZ2", "M_TWO.QZ2"}));
    FaultyDisk disk;
    disk.FullAfter(10);
    EXPECT_FALSE(Compress());

    EXPECT_EQ(user.TakeTexts(),
              (QStringList{"No file to compress!", "Failed creating ZIP file, require 3 files, but 2 added !",
                           "Error ..., Cannot write " + QDir::toNativeSeparators(box.Path("day-new.zip")) +
                               ".part: No space left on device\r\n" +
                               "The disk is full: free some space on it, then try again."}));
    EXPECT_EQ(box.Read("day.zip"), "old");
    EXPECT_EQ(box.Names(""), QStringList({"Data", "day.zip"}));
}

// An archive that another copy or another program holds keeps the new one from its place: the user may try
// again, and No keeps what was packed.
TEST_F(ZipJobTest, AnArchiveThatCannotBeReplacedKeepsWhatWasPacked) {
    {
        const auto other_copy = Must(sys::Disk().Open(archive, {}));
        user.Answer(Reply::No);
        EXPECT_FALSE(Compress());
    }
    const QString kept = QDir::toNativeSeparators(box.Path("day-new.zip"));
    ASSERT_EQ(user.boxes.size(), 1);
    EXPECT_EQ(user.boxes[0].preset, Reply::Yes);
    EXPECT_THAT(user.LastText().split("\r\n"),
                ElementsAre("System failed to delete old ZIP file !",
                            Begins("Cannot replace " + QDir::toNativeSeparators(archive) + ": "), _,
                            "Try again? If not, what was packed is kept in " + kept + "."));
    EXPECT_EQ(box.Read("day.zip"), "old");
    EXPECT_EQ(sys::ListArchive(box.Path("day-new.zip")), QStringList({"M_ONE.QZ2", "M_TWO.QZ2"}));

    OtherProgramsHold backup_program(archive);
    user.onBox = [&](const Box&) { backup_program.Release(); };
    user.Answer(Reply::Yes);
    EXPECT_TRUE(Compress());
    EXPECT_EQ(sys::ListArchive(archive), QStringList({"M_ONE.QZ2", "M_TWO.QZ2"}));
    EXPECT_EQ(box.Names(""), QStringList({"Data", "day.zip"}));
}

// A table held while it is packed or unpacked asks whether to try again; No changes nothing.
TEST_F(ZipJobTest, AFileInUseAsksWhetherToTryAgain) {
    for (const Reply reply : {Reply::No, Reply::Yes}) {
        OtherProgramsHold scanner(box.Path("Data/M_TWO.QZ2"));
        user.onBox = [&](const Box&) { scanner.Release(); };
        user.Answer(reply);
        EXPECT_EQ(Compress(), reply == Reply::Yes);
        ASSERT_EQ(user.boxes.size(), 1);
        EXPECT_THAT(user.LastText(),
                    Begins("Error ..., Cannot open " + QDir::toNativeSeparators(box.Path("Data/M_TWO.QZ2"))));
        EXPECT_THAT(user.TakeTexts().join(""), Holds("Try again? If not, "));
        user.boxes.clear();
        EXPECT_EQ(box.Names(""), QStringList({"Data", "day.zip"}));
    }
    EXPECT_EQ(sys::ListArchive(archive), QStringList({"M_ONE.QZ2", "M_TWO.QZ2"}));

    box.Write("Data/M_ONE.QZ2", "changed");
    for (const Reply reply : {Reply::No, Reply::Yes}) {
        OtherProgramsHold scanner(box.Path("Data/M_ONE.QZ2"));
        user.onBox = [&](const Box&) { scanner.Release(); };
        user.Answer(reply);
        EXPECT_EQ(Uncompress({"M_ONE.QZ2"}), reply == Reply::Yes);
        EXPECT_THAT(user.TakeTexts(), ElementsAre(Holds("Try again? If not, the work stops here.")));
        user.boxes.clear();
        EXPECT_EQ(box.Read("Data/M_ONE.QZ2"), reply == Reply::Yes ? "one" : "changed");
    }
}

TEST_F(ZipJobTest, AShortOrEmptyListIsAFailureThatChangesNothing) {
    EXPECT_FALSE(Uncompress({})); // "old" is no archive
    ASSERT_TRUE(Compress());
    box.Write("Data/M_ONE.QZ2", "changed");
    EXPECT_FALSE(Uncompress({}));
    EXPECT_FALSE(Uncompress({"M_ONE.QZ2", "M_LOST.QZ2"}));
    EXPECT_EQ(user.boxes.size(), 3);
    EXPECT_EQ(user.LastText(), "Failed uncompress ZIP file, require 2 files, but 1 extracted !");
    EXPECT_EQ(box.Read("Data/M_ONE.QZ2"), "changed");

    EXPECT_TRUE(Uncompress({"M_ONE.QZ2"}));
    EXPECT_EQ(box.Read("Data/M_ONE.QZ2"), "one");
}

TEST_F(ZipJobTest, TheLogIsWrittenAfreshOnRequest) {
    write_log = true;
    const QString log = box.Write("Compress.Log", "the messages of an earlier and much longer run");
    EXPECT_TRUE(Compress());
    EXPECT_EQ(box.Read("Compress.Log"), "Done: M_ONE.QZ2\nDone: M_TWO.QZ2\n");

    const auto held = Must(sys::Disk().Open(log, {}));
    EXPECT_FALSE(Compress());
    EXPECT_EQ(user.LastText(), "Error deleting file Compress.Log !");
}

TEST(ZipProgress, RoundsKilobytesUpAndPercentagesDown) {
    ZipJob job;
    job.UpdatePosition(0);
    EXPECT_EQ(job.Progress().bytesPercent, 100); // of nothing

    job.TotalFiles(3);
    job.TotalSize(3000);
    job.NewFile("m_TRANSA.QZ2", 3000);
    job.UpdatePosition(1536);
    EXPECT_EQ(job.Progress().fileName, "M_transa.qz2");
    EXPECT_EQ(job.Progress().filesPercent, 33);
    EXPECT_EQ(job.Progress().sizes, "Total Process Size: 2KB / 3KB");
    EXPECT_EQ(job.Progress().bytesPercent, 51);
}

TEST(StripJunkFrStr, TakesAtMostTwoLineBreakCharacters) {
    EXPECT_EQ(StripJunkFrStr("a\r\n"), "a");
    EXPECT_EQ(StripJunkFrStr("a\n\n\n"), "a\n");
    EXPECT_EQ(StripJunkFrStr(""), "");
}

// A step that another program refuses names the file once, and then says what to do.
TEST_F(ZipJobTest, AHeldArchiveIsNamedOnceWithWhatToDo) {
    OtherProgramsHold backup_program(archive);
    EXPECT_FALSE(Succeeded(nullptr, sys::Disk().Remove(archive)));
    EXPECT_THAT(
        user.LastText().split("\r\n"),
        ElementsAre(Begins("Error ..., "), "Another program is using the file: close it, then try again."));
    EXPECT_EQ(user.LastText().count(QDir::toNativeSeparators(archive)), 1);
}

} // namespace
