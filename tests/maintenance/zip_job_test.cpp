#include "maintenance/zip_job.h"

#include <gmock/gmock.h>
#include <QDir>

#include "tests/foundation/support/scripted_user.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/faulty_disk.h"
#include "tests/platform/system/support/sandbox.h"

namespace {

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
    {
        const auto held = Must(sys::Disk().Open(archive, {}));
        EXPECT_FALSE(Compress());
    }
    FaultyDisk disk;
    disk.FullAfter(10);
    EXPECT_FALSE(Compress());

    EXPECT_EQ(user.TakeTexts(),
              (QStringList{"No file to compress!", "Failed creating ZIP file, require 3 files, but 2 added !",
                           "System failed to delete old ZIP file !",
                           "Error ..., Cannot write " + QDir::toNativeSeparators(archive) +
                               ".part: No space left on device\r\n" +
                               "The disk is full: free some space on it, then try again."}));
    EXPECT_EQ(box.Read("day.zip"), "old");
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

} // namespace
