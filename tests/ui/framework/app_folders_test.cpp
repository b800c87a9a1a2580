#include "ui/framework/app_folders.h"

#include <gmock/gmock.h>
#include <QDir>

#include "foundation/globals.h"
#include "tests/foundation/support/scripted_user.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/sandbox.h"
#include "ui/framework/month_list.h"

namespace {

using testing::ElementsAre;

struct AppFoldersTest : testing::Test {
    Sandbox sandbox;
    ScriptedUser user;
};

TEST_F(AppFoldersTest, TheMissingOnesAreMade) {
    CheckAppDir(nullptr);
    EXPECT_THAT(sandbox.Names(), ElementsAre("Photos", "QZ2Temp", "Temp_QZ2"));
    EXPECT_THAT(sandbox.Names("Temp_QZ2"), ElementsAre("Rep_DB"));
}

TEST_F(AppFoldersTest, OneThatCannotBeMadeIsReportedOnceAndEndsTheProgram) {
    sandbox.Write("Photos", "a file in the way");
    EXPECT_THROW(CheckAppDir(nullptr), ProgramEnded);
    EXPECT_EQ(user.boxes.size(), 1u);
    EXPECT_TRUE(user.LastText().contains(QDir::toNativeSeparators(sandbox.Path("Photos"))));
}

TEST_F(AppFoldersTest, DeletingByMaskSparesTheOtherFiles) {
    for (const char* name : {"work/a.tmp", "work/B.TMP", "work/c.dbf"})
        sandbox.Write(name, "x");
    QStringList told;
    MainInfoHolderSet([&](const QString& text) { told << text; });
    EXPECT_EQ(DeleteAllFiles(nullptr, sandbox.Path("work/*.tmp")), 2);
    EXPECT_THAT(sandbox.Names("work"), ElementsAre("c.dbf"));
    EXPECT_TRUE(told.contains("Delete File : a.tmp"));
}

TEST(MonthList, IsInTheLanguageAskedFor) {
    EXPECT_EQ(Ret_LBMonth(kIndonesian).at(10).name, "Nopember");
    EXPECT_EQ(Ret_LBMonth(kEnglish).at(11).number, 12);
    EXPECT_TRUE(Ret_LBMonth(3).empty());
}

} // namespace
