#include <QDir>

#include "data/db_server.h"
#include "data/shared_tables.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "foundation/system_info.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/office.h"
#include "tests/platform/system/support/other_program.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using OpenTest = OfficeTest;

TEST_F(OpenTest, AFolderInTheFileNameWinsAndTheFirstTagControls) {
    ASSERT_TRUE(VOOpen(PathOf(kTotTra), "TOTALS", {}, "/nowhere"));
    EXPECT_EQ(VOOrderName("TOTALS"), "MAUANG");
    EXPECT_EQ(LastOpenDBGet(), PathOf(kTotTra));
    EXPECT_EQ(VORetAllStruct("TOTALS", {"tanggal", "AWA"}).size(), 5u);
    EXPECT_TRUE(VOCloseArea("TOTALS"));
    EXPECT_FALSE(IsOpened("TOTALS"));
    EXPECT_TRUE(VOCloseArea("TOTALS"));
}

TEST_F(OpenTest, APrivateAreaIsNotMistakenForTheOneOfItsAlias) {
    const auto own = Must(table::WorkArea::Open(PathOf(kMaUang)));
    EXPECT_TRUE(VOSeek(*own, kUSD));
    VOCloseArea(*own);
    EXPECT_EQ(Area(*own).Text("KODE"), "USD");
    EXPECT_EQ(kMaUang.Text("KODE"), "IDR");
}

TEST_F(OpenTest, SeveralTablesOpenAllOrNone) {
    EXPECT_FALSE(VOOpenEx({{"M_TOTTRA.QZ2", "A"}, {"GONE.QZ2", "B"}, {"M_KONTRO.QZ2", "C"}}, Ret_Dir_DB()));
    EXPECT_THAT(
        user.TakeTexts(),
        ElementsAre(Begins("Missing file : " + QDir::toNativeSeparators(Ret_Dir_DB() + "/GONE.QZ2") + " !")));
    EXPECT_FALSE(VOOpen("M_KONTRO.QZ2", "C", {"GONE.CDX"}, Ret_Dir_DB()));
    EXPECT_FALSE(IsOpened("A") || IsOpened("C"));
}

TEST_F(OpenTest, ARefusedOpenAsksWhetherToTryAgain) {
    std::optional<DBServer> holder(std::in_place, PathOf(kKontro), false);
    user.Answer(Reply::Yes, 2);
    user.onBox = [&](const Box&) {
        if (user.boxes.size() == 2)
            holder.reset();
    };
    EXPECT_TRUE(DBKontroOpen());
    EXPECT_EQ(user.boxes.at(1).caption, "Try again");

    user.Answer(Reply::No);
    EXPECT_THROW(DBServer(PathOf(kKontro), false), ProgramEnded);
}

TEST_F(OpenTest, ARefusedOpenIsDroppedOnNoOnlyWhileTheDropLives) {
    const DBServer holder(PathOf(kKontro), false);
    {
        const OpenRefusalDrops drops("nothing is done.");
        user.Answer(Reply::No);
        EXPECT_FALSE(VOOpen("M_KONTRO.QZ2", "C", {}, Ret_Dir_DB()));
        EXPECT_FALSE(IsOpened("C"));
        EXPECT_THAT(user.TakeTexts(), ElementsAre(Holds("Try again? If not, nothing is done.")));
    }
    user.Answer(Reply::No);
    EXPECT_THROW(VOOpen("M_KONTRO.QZ2", "C", {}, Ret_Dir_DB()), ProgramEnded);
}

// A virus scanner or a backup program holding a table as the program starts (on Windows a real hold, here a
// stand-in for the disk): a question that names the file and its holder and says what No does, never the
// error window with its call stack.
TEST_F(OpenTest, ATableAnotherProgramHoldsAsksWhetherToTryAgainAndSaysThatNoEnds) {
    CloseAllDB();
    std::optional<OtherProgramsHold> scanner(std::in_place, PathOf(kKontro));
    user.Answer(Reply::Yes);
    user.onBox = [&](const Box&) { scanner.reset(); };
    EXPECT_TRUE(DBKontroOpen());
    ASSERT_EQ(user.boxes.size(), 1u);
    const Box& asked = user.boxes.front();
    EXPECT_EQ(asked.caption, "Try again");
    EXPECT_EQ(asked.preset, Reply::Yes);
    EXPECT_THAT(asked.text.toStdString(),
                AllOf(HasSubstr(QDir::toNativeSeparators(PathOf(kKontro)).toStdString()),
                      HasSubstr("Another program is using the file: close it, then try again."),
                      HasSubstr("If not, the program ends."), Not(HasSubstr("PROGRAMMER INFORMATION"))));

    CloseAllDB();
    user.onBox = {};
    scanner.emplace(PathOf(kKontro));
    user.Answer(Reply::No);
    EXPECT_THROW(DBKontroOpen(), ProgramEnded);
}

TEST_F(OpenTest, AnEmptyOrDamagedIndexFileEndsTheProgramWithoutIndexes) {
    const QString again = "Tekan OK, lalu jalankan program lagi: indeks akan dibuat ulang otomatis.";
    for (const int language : {kEnglish, kIndonesian}) {
        LanguageSet(language);
        for (const QByteArray& content : {QByteArray(), QByteArray(3000, 'x')}) {
            sandbox.Write("QZ2DB/M_TOTTRA.CDX", content);
            const QString told = LastWords(user, [] { DBServer{PathOf(kTotTra)}; });
            EXPECT_THAT(told, Begins("Invalid File Index \""));
            EXPECT_EQ(told.contains("\r\n" + again + "\r\n"), language == kIndonesian) << told;
            EXPECT_EQ(sandbox.Names("QZ2DB").filter(".CDX"), QStringList());
        }
    }
}

TEST_F(OpenTest, AnOrderThatCannotBeSetIsARecordedError) {
    EXPECT_TRUE(VOSetOrder(kMaUang, 0));
    const std::tuple<Area, QString, QString> cases[] = {
        {kMaUang, "", "Cannot set order to \"\", alias M_MAUANG, empty order name"},
        {kMaUang, "NONE", "Cannot set order to \"NONE\", alias M_MAUANG, please run Create Indexes"},
        {kTotTra, "ID", "Cannot set order to \"ID\", empty alias name !"},
    };
    for (const auto& each : cases) {
        Reopen();
        EXPECT_THROW(VOSetOrder(std::get<0>(each), std::get<1>(each)), ProgramEnded);
        EXPECT_THAT(QString(sandbox.Read("VOError.log")), Holds(std::get<2>(each)));
    }
}

TEST_F(OpenTest, DescribesRecords) {
    VOGoto(kKursMa, AddRecord(kKursMa, {{"MAUANG_ID", 4}, {"TANGGAL", Date(2024, 3, 1)}}));
    EXPECT_EQ(VODBDesc(kKursMa, RecordKind::Rate), "Exchange Rate: ID# 4, Date: 01/03/2024");
    EXPECT_EQ(VODBDesc(kSecuri, RecordKind::User), "User Profile: ID# 1, User: Admin");
}

TEST_F(OpenTest, TheSharedTablesComeAndGoTogether) {
    ASSERT_NE(SharedCustomers(), nullptr);
    EXPECT_EQ(SharedCustomers()->OrderName(), "ID");
    EXPECT_EQ(SharedCustomers()->Text("NAMA"), "---");
    CloseAllDB();
    EXPECT_EQ(SharedCustomers(), nullptr);

    ASSERT_OK(sys::Disk().Remove(PathOf(kKursMa)));
    EXPECT_THAT(LastWords(user, [] { DBSharedOpen(); }),
                Begins("Missing file : " + QDir::toNativeSeparators(PathOf(kKursMa))));
}

TEST_F(OpenTest, TheLoginLockLastsUntilTheUsersTableCloses) {
    const DBServer elsewhere(PathOf(kSecuri));
    DBSecuriOpen();
    EXPECT_TRUE(IsRecordLockedByOthers(elsewhere));
    EXPECT_EQ(kSecuri.Text("WORKSTAT"), VOGetComputerName().trimmed());
    DBSecuriClose();
    ASSERT_OK(elsewhere->LockRecord());

    // Another computer keeps it locked: past the wait the user may wait again, and No leaves this one
    // logged in, the table open, without the lock.
    user.Answer(Reply::No);
    EXPECT_TRUE(DBSecuriOpen());
    EXPECT_EQ(user.waits, 50);
    EXPECT_THAT(user.TakeTexts(), testing::ElementsAre(testing::AllOf(
                                      Holds("record locked by : Admin"),
                                      Holds("If not, you stay logged in here, but this user can log in "
                                            "on another computer too."))));
    EXPECT_TRUE(kSecuri.IsOpen());
    EXPECT_TRUE(kSecuri->LockedRecords().empty());
    user.Answer(Reply::Yes);
    user.onWait = [&] {
        if (user.waits == 50 + 55) {
            EXPECT_OK(elsewhere->UnlockAll());
        }
    };
    EXPECT_TRUE(DBSecuriOpen());
    EXPECT_THAT(kSecuri->LockedRecords(), testing::ElementsAre(kSecuri->Record()));
    user.onWait = {};

    UserActiveSet(0);
    DBSecuriOpen();
    EXPECT_TRUE(kSecuri->LockedRecords().empty());
}

// Another computer that stops inside a write of the users just after they were opened, as at the reopen
// after an index build, a repair or a restore: No leaves the user logged in here, the table open, unlocked.
TEST_F(OpenTest, TheLoginLockKeptOutByAnotherComputersLatchLeavesTheUserLoggedInOnNo) {
    ASSERT_TRUE(VOUnlockDB(kSecuri));
    EXPECT_THAT(RefusedWhileKeptOut(kSecuri, [] { TakeLoginLock(); }),
                testing::ElementsAre(testing::AllOf(
                    Begins("Cannot find the logged-in user on alias : M_SECURI"),
                    Holds("Try again? If not, you stay logged in here, but this user can log in on another "
                          "computer too."))));
    EXPECT_TRUE(kSecuri.IsOpen() && kSecuri->LockedRecords().empty());
    TakeLoginLock();
    EXPECT_THAT(kSecuri->LockedRecords(), testing::ElementsAre(kSecuri->Record()));
}

} // namespace
