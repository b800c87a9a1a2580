#include "foundation/globals.h"

#include <gmock/gmock.h>

#include "foundation/folders.h"
#include "foundation/language.h"
#include "foundation/rights.h"
#include "tests/foundation/support/scripted_user.h"
#include "tests/platform/runtime/support/printers.h"
#include "tests/platform/system/support/sandbox.h"

using testing::ElementsAre;

namespace {

struct Globals : testing::Test {
    Sandbox sandbox;
    ScriptedUser user;
};

TEST_F(Globals, TitleLineNamesProgramAndRelease) {
    EXPECT_EQ(Ret_Build(), "VU-ROZID, Release : 36 Build 2025.04.22");
}

TEST_F(Globals, OnlyRelativeFoldersLieUnderTheProgramFolder) {
    EXPECT_EQ(Dir_Current_Get(), sandbox.Path() + "/");
    EXPECT_EQ(Ret_Dir_DB(), sandbox.Path("QZ2DB"));
    EXPECT_EQ(Ret_Dir_RepDB(), sandbox.Path("Temp_QZ2/Rep_DB") + "/");

    Dir_Back_Set("/media/stick");
    EXPECT_EQ(Ret_File_BackupTemp(), "/media/stick/TEMP.zip");
    File_BackupTemp_Set("/var/copy.zip");
    EXPECT_EQ(Ret_File_BackupTemp(), "/var/copy.zip");
}

TEST_F(Globals, OnlyAOneGrantsARight) {
    EXPECT_TRUE(CheckSecurity(nullptr, "101", Right::CreateIndexes, true));
    EXPECT_TRUE(CheckSecurityEx(nullptr, "000001", {Right::BackupData, Right::RestoreData}, true));
    EXPECT_FALSE(CheckSecurity(nullptr, "1 1", Right::UserProfile, false));
    EXPECT_FALSE(CheckSecurity(nullptr, "11111111111111", Right::KasAwal, false));
    EXPECT_TRUE(user.boxes.empty());

    EXPECT_FALSE(CheckSecurity(nullptr, "101", Right::UserProfile, true));
    LanguageSet(kIndonesian);
    EXPECT_FALSE(CheckSecurityEx(nullptr, "", {Right::BackupData, Right::RestoreData}, true));
    EXPECT_THAT(user.TakeTexts(), ElementsAre("You are not authorized to access this item !",
                                              "Anda tidak punya hak untuk akses item ini !"));
}

TEST_F(Globals, AQuestionPresetsOnlyAButtonThatItHas) {
    user.Answer(Reply::Cancel);
    user.Answer(Reply::No);
    EXPECT_EQ(BoxAskEx(nullptr, "", "", BoxButtons::YesNoCancel, Reply::Cancel), Reply::Cancel);
    EXPECT_EQ(user.boxes.back().preset, Reply::Cancel);
    EXPECT_FALSE(BoxAsk(nullptr, "", "", Reply::Cancel));
    EXPECT_EQ(user.boxes.back().preset, Reply::Yes);
}

} // namespace
