#include "foundation/directories.h"

#include <gmock/gmock.h>
#include <QDir>
#include <QFile>

#include "tests/foundation/support/scripted_user.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/sandbox.h"

namespace {

struct Directories : testing::Test {
    Directories() {
        for (const char* name : {"M_A.QZ2", "m_b.qz2", "[plain]", ".hidden", "Sub/inner"})
            box.Write(QString("Data/") + name, "12345");
    }

    Sandbox box;
    ScriptedUser user;
};

TEST_F(Directories, ListingsHoldOrdinaryFilesUnlessMoreIsWanted) {
    EXPECT_EQ(VODirList(box.Path("data\\*.*")), (QStringList{"[plain]", "M_A.QZ2", "m_b.qz2"}));
    EXPECT_EQ(VODirList(box.Path("data/M_?.QZ2")), (QStringList{"M_A.QZ2", "m_b.qz2"}));
    EXPECT_EQ(VODirList(box.Path("data/[plain]"), 2), std::vector<Value>{Decimal(5)});
    EXPECT_TRUE(VODir(box.Path("missing/*.*"), kAttrDirectory).empty());

    QStringList all;
    for (const DirEntry& entry : VODir(box.Path("Data/*.*"), kAttrDirectory | kAttrHidden))
        all << entry.name + u':' + entry.attributeLetters;
    EXPECT_EQ(all.join(u' '), ".:D ..:D .hidden:AH [plain]:A M_A.QZ2:A m_b.qz2:A Sub:D");
    EXPECT_EQ(VODirAttribute2String(0xFFFF), "COTADSHR");
}

TEST_F(Directories, AnEntryTellsTheDayButNotTheTime) {
    QFile file(box.Path("Data/M_A.QZ2"));
    ASSERT_TRUE(file.open(QFile::ReadOnly));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2025, 4, 22), QTime(14, 35)), QFile::FileModificationTime));
    const DirEntry entry = VODir(file.fileName()).at(0);
    EXPECT_EQ(entry.At(3), Value(Date(2025, 4, 22)));
    EXPECT_EQ(entry.writeTime, "00:00:00");
}

TEST_F(Directories, MissingLevelsAreMadeAndAHopelessOneIsGivenUp) {
    EXPECT_TRUE(DirMake_NoExist(nullptr, box.Path("DATA\\two\\three\\ ")));
    EXPECT_TRUE(DirExist(box.Path("Data/two/three")));
    EXPECT_FALSE(DirExist(box.Path("Data/M_A.QZ2")));
    EXPECT_TRUE(user.boxes.empty());

    EXPECT_FALSE(VODirMake(nullptr, box.Path("Data/M_A.QZ2/below"), true));
    // Trying again cannot help while a file stands under the name: one box names it and says what to do.
    EXPECT_EQ(user.boxes.size(), 1);
    EXPECT_EQ(user.LastText(), "The folder " + QDir::toNativeSeparators(box.Path("Data/M_A.QZ2")) +
                                   " cannot be made: a file of that name is there, not a folder.\n"
                                   "Move or rename that file, then try again.");
    EXPECT_FALSE(VODirMake(nullptr, "relative"));
}

TEST_F(Directories, EmptyingSparesTheKeptAndStopsAtAFileInUse) {
    auto held = Must(sys::Disk().Open(box.Path("Data/M_A.QZ2"), {}));
    EXPECT_FALSE(VOFEraseAll(nullptr, box.Path("Data")));
    EXPECT_EQ(box.Names("Data"), (QStringList{".hidden", "M_A.QZ2", "Sub", "m_b.qz2"}));
    EXPECT_TRUE(VOFEraseAll2(nullptr, box.Path("Data"), {"m_a.qz2 ", "m_b"}));
    EXPECT_EQ(box.Names("Data"), (QStringList{".hidden", "M_A.QZ2", "Sub"}));
}

TEST_F(Directories, DisplayNamesAreSpelledAsOnDisk) {
    EXPECT_EQ(VODirDisplayName(box.Path("DATA\\SUB\\")), box.Path("Data/Sub/"));
    EXPECT_EQ(VOFileDisplayName(box.Path("DATA/M_B.QZ2")), "m_b.qz2");
    EXPECT_EQ(VOFileDisplayName(box.Path("missing")), "");
}

TEST_F(Directories, DrivesAreToldByAnyAbsolutePath) {
    EXPECT_THAT(VOGetDriveType(nullptr, box.Path("not/yet")),
                testing::AnyOf(sys::Volume::Fixed, sys::Volume::Memory));
    EXPECT_EQ(VOGetDriveType(nullptr, "relative"), sys::Volume::NoRoot);
    EXPECT_TRUE(user.LastText().startsWith("The root path is invalid or does not exist !"));

    user.Answer(Reply::No);
    EXPECT_FALSE(VOIsDriveReady(nullptr, box.Path("stick")));
    user.Answer(Reply::Yes);
    user.onBox = [&](const Box&) { box.Write("stick/file", ""); };
    EXPECT_TRUE(VOIsDriveReady(nullptr, box.Path("stick")));
}

} // namespace
