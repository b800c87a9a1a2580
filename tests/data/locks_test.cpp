#include <QDir>
#include <QElapsedTimer>

#include "data/books_hold.h"
#include "data/db_server.h"
#include "data/exclusive_mode.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/hooked_disk.h"
#include "tests/data/support/office.h"
#include "tests/platform/system/support/other_program.h"
#include "tests/platform/system/support/second_process.h"

namespace {

using testing::ElementsAre;
using LocksTest = OfficeTest;

TEST_F(LocksTest, ARefusalNamesTheHolderInAnotherProcess) {
    const int siti = AddUser("Siti");
    SecondProcess other([&](Channel& test) {
        UserActiveSet(siti);
        Reopen();
        clock.Advance(std::chrono::minutes(5));
        EXPECT_TRUE(CheckRLock(kMaUang));
        test.Send();
        test.Receive();
    });
    other.Receive();

    EXPECT_TRUE(IsRecordLockedByOthers(kMaUang));
    EXPECT_FALSE(CheckRLock(kMaUang, nullptr, false));
    EXPECT_FALSE(CheckRLock(kMaUang));
    LanguageSet(kIndonesian);
    EXPECT_FALSE(DBServer(PathOf(kMaUang)).CheckRLock());
    EXPECT_THAT(
        user.TakeTexts(),
        ElementsAre(Begins("[CheckRLock] Alias : M_MAUANG, record locked by : Siti 15/03/2024 10:35:00 !"),
                    Begins("[CheckRLock] File : M_MAUANG, record sedang dikunci oleh : Siti 15/03/2024")));

    other.Kill();
    EXPECT_FALSE(IsRecordLockedByOthers(kMaUang));
    EXPECT_FALSE(HoldsLock(kMaUang));
    EXPECT_TRUE(CheckRLock(kMaUang));
    clock.Advance(std::chrono::hours(1));
    EXPECT_TRUE(CheckRLock(kMaUang));
    VOUnlockRec(kMaUang);
    EXPECT_EQ(kMaUang.Int("KUNCI_OLEH"), 1);
    EXPECT_EQ(kMaUang.Text("JAM_KUNCI"), "10:30:00");
}

TEST_F(LocksTest, WaitsForTheRecordItWasAskedFor) {
    DBServer elsewhere(PathOf(kTablID));
    ASSERT_TRUE(elsewhere.CheckRLock());
    EXPECT_FALSE(CheckRLockEx(kTablID, nullptr, 3));
    EXPECT_EQ(user.waits, 3);
    EXPECT_THAT(user.TakeTexts(), ElementsAre(Begins("[CheckRLock] Alias : M_TABLID, record locked !")));

    user.onWait = [&] {
        VOGoto(kTablID, 2);
        if (user.waits == 200)
            elsewhere.UnlockRec();
    };
    EXPECT_TRUE(CheckRLockEx(kTablID, nullptr, 0));
    EXPECT_THAT(kTablID->LockedRecords(), ElementsAre(1));
}

// A record is never given up at another computer's word: past the patience the user is asked, Yes waits a
// full round again, and only No gives up, the program going on.
TEST_F(LocksTest, AWaitPastItsPatienceAsksWhetherToWaitAgain) {
    DBServer elsewhere(PathOf(kTablID));
    ASSERT_TRUE(elsewhere.CheckRLock());
    const QString question = "[CheckRLock] Alias : M_TABLID, Recno : 1, record locked !\n\n"
                             "Another computer is using it. Wait again ?\nIf not, nothing is saved.";
    const auto wait = [](const Area& area) {
        return WaitForRLockOrAsk(area, nullptr, 3, "nothing is saved.");
    };
    user.Answer(Reply::Yes);
    user.onWait = [&] {
        if (user.waits == 5)
            elsewhere.UnlockRec();
    };
    EXPECT_TRUE(wait(kTablID));
    EXPECT_EQ(user.waits, 5);
    EXPECT_THAT(user.TakeTexts(), ElementsAre(question));
    EXPECT_THAT(kTablID->LockedRecords(), ElementsAre(1));
    VOUnlockRec(kTablID);

    user.onWait = {};
    ASSERT_TRUE(elsewhere.CheckRLock());
    user.Answer(Reply::Yes);
    user.Answer(Reply::No);
    EXPECT_FALSE(wait(kTablID));
    EXPECT_EQ(user.waits, 5 + 6);
    EXPECT_THAT(user.TakeTexts(), ElementsAre(question, question));

    // A deletion is told once, and no wait brings the record back.
    Reopen(); // as the next start would
    DBServer currencies(PathOf(kMaUang));
    ASSERT_TRUE(currencies.DBRecordHapus(nullptr));
    EXPECT_FALSE(wait(kMaUang));
    EXPECT_THAT(user.TakeTexts(),
                ElementsAre(Begins("[CheckRLock] Alias : M_MAUANG, record already deleted")));
}

// Another computer's latch that keeps the record's read out between tries asks as a read does: No leaves the
// wait with nothing more asked, and the program goes on.
TEST_F(LocksTest, ALatchBetweenTriesForALockIsAskedAboutOnce) {
    DBServer elsewhere(PathOf(kTablID));
    ASSERT_TRUE(elsewhere.CheckRLock());
    std::unique_ptr<sys::File> latch;
    bool latched = false;
    user.onWait = [&] {
        if (!std::exchange(latched, true))
            latch = StoppedWritersLatch(kTablID);
    };
    user.Answer(Reply::No);
    EXPECT_FALSE(WaitForRLockOrAsk(kTablID, nullptr, 3, "nothing is saved."));
    EXPECT_THAT(user.TakeTexts(), ElementsAre(Holds("nothing is saved.")));
    EXPECT_TRUE(kTablID->LockedRecords().empty());

    latch.reset();
    user.onWait = {};
    elsewhere.UnlockRec();
    EXPECT_TRUE(WaitForRLockOrAsk(kTablID, nullptr, 3, "nothing is saved."));
}

// Only another's lock is waited for. A lock that the system cannot take (ENOLCK, as a share's client may
// answer) is told at once, and never as another computer's: a record's ends in the error window, the books
// hold's asks.
TEST_F(LocksTest, OnlyALockHeldElsewhereIsWaitedFor) {
    const HookedDisk no_locks([](HookedDisk::Call call, const QString& path) -> Status {
        const bool refused = (call == HookedDisk::Call::Lock && path == PathOf(kMaUang)) ||
                             (call == HookedDisk::Call::SharedLock && path == PathOf(kTransa));
        if (!refused)
            return {};
        return Failure{Failure::Io, "Cannot lock " + path + ": No locks available", path, ENOLCK};
    });
    Reopen(); // through the disk that refuses
    VOGoto(kMaUang, 1);
    EXPECT_THROW(CheckRLockEx(kMaUang, nullptr, 100), ProgramEnded);
    EXPECT_EQ(user.waits, 0);
    EXPECT_THAT(user.TakeTexts().join(u'|').toStdString(), testing::HasSubstr("No locks available"));

    Reopen(); // as the next start would
    const auto began = sys::TheClock().Ticks();
    user.Answer(Reply::No);
    {
        const BooksHold hold(nullptr);
        EXPECT_FALSE(hold);
    }
    EXPECT_LT(sys::TheClock().Ticks() - began, kBooksHoldWait / 2);
    const QString told = user.TakeTexts().join(u'|');
    EXPECT_THAT(told.toStdString(), testing::HasSubstr("The books cannot be locked"));
    EXPECT_THAT(told.toStdString(), testing::Not(testing::HasSubstr("backing up")));
}

// The books hold lies on the sales table's own file. Where that table closes within a unit, or closes and
// opens again, the books stay held until the unit ends: a backup here, through a file of its own, is kept out
// until then and not after. Where the hold cannot be kept, the unit is given up before its next write.
TEST_F(LocksTest, TheBooksStayHeldWhenTheSalesTableClosesWithinAUnit) {
    const auto frozen = [] { return bool(BooksFreeze::Take(sys::FolderOf(PathOf(kTransa)))); };
    for (const bool opened_again : {false, true}) {
        SCOPED_TRACE(opened_again);
        {
            const BooksHold hold(nullptr);
            ASSERT_TRUE(hold);
            EXPECT_FALSE(frozen());
            ASSERT_TRUE(VOCloseArea(kTransa));
            if (opened_again)
                Reopen();
            EXPECT_FALSE(frozen());
            EXPECT_TRUE(BooksHeldHere());
            EXPECT_NO_THROW(CheckBooksHoldKept());
        }
        EXPECT_FALSE(BooksHeldHere());
        EXPECT_TRUE(frozen());
        Reopen();
    }

    bool refused = false;
    const HookedDisk disk([&](HookedDisk::Call call, const QString& path) -> Status {
        if (!refused || call != HookedDisk::Call::SharedLock || path != PathOf(kTransa))
            return {};
        return Failure{Failure::Io, "Cannot lock " + path + ": No locks available", path, ENOLCK};
    });
    {
        const BooksHold hold(nullptr);
        ASSERT_TRUE(hold);
        refused = true;
        ASSERT_TRUE(VOCloseArea(kTransa));
        refused = false;
        EXPECT_FALSE(BooksHeldHere());
        EXPECT_THROW(CheckBooksHoldKept(), UnitGivenUp);
    }
    EXPECT_TRUE(frozen());
    Reopen();
    EXPECT_THAT(user.TakeTexts(), testing::IsEmpty());
}

TEST_F(LocksTest, TheEndOfFileNeedsNoLockAndGetsNoStamp) {
    EXPECT_TRUE(CheckRLockEx(kTransa, nullptr, 50));
    EXPECT_EQ(RecordCount(kTransa), 0);
}

// Where another computer's latch keeps the users out, the box names the one who deleted it by number, and
// asks nothing about the users in the middle of being built.
TEST_F(LocksTest, ARecordDeletedSinceItWasReadIsRefusedOnce) {
    AddUser("Siti"); // a record that the latch's writer can take
    DBServer elsewhere(PathOf(kMaUang));
    for (const auto& [record, users_kept_out, deleter] : {std::tuple{1, false, "Admin"}, {2, true, "#1"}}) {
        VOGoto(kMaUang, record);
        VOGoto(elsewhere, record);
        ASSERT_TRUE(elsewhere.DBRecordHapus(nullptr));
        std::unique_ptr<sys::File> latch = users_kept_out ? StoppedWritersLatch(kSecuri) : nullptr;
        EXPECT_FALSE(CheckRLockEx(kMaUang, nullptr, 50));
        latch.reset();
        EXPECT_THAT(user.TakeTexts(),
                    ElementsAre(Begins(QString("[CheckRLock] Alias : M_MAUANG, record already "
                                               "deleted by : ") +
                                       deleter + " 15/03/2024 10:30:00 !")));
        EXPECT_FALSE(HoldsLock(kMaUang));
        EXPECT_TRUE(VOCheckRLock(kMaUang, nullptr, true, false));
        VOUnlockRec(kMaUang);
    }
}

TEST_F(LocksTest, ASoftDeletionStampsWhatTheTableHasAndHidesTheRecord) {
    ASSERT_TRUE(CheckRLock(kMaUang));
    DBDeleteMark(kMaUang, Date(2024, 1, 2), "", 7);
    EXPECT_EQ(kMaUang.Day("TGL_HAPUS"), Date(2024, 1, 2));
    EXPECT_EQ(kMaUang.Text("JAM_HAPUS"), "");
    EXPECT_EQ(kMaUang.Int("HAPUS_OLEH"), 7);
    EXPECT_TRUE(kMaUang->IsDeleted());
    EXPECT_FALSE(VOSeek(kMaUang, kIDR));

    VOAppend(kTranEx);
    DBDeleteMark(kTranEx);
    VOUnlockRec(kTranEx);
    EXPECT_FALSE(CheckRLock(kTranEx, nullptr, false));
    EXPECT_THAT(user.LastText(), Holds("M_TRANEX, record already deleted on : 15/03/2024 !"));
}

TEST_F(LocksTest, GuardsReleaseOnlyWhatTheyTook) {
    {
        const RecordLock own(kSecuri);
        const LockScope scope(kSecuri);
        VOAppend(kSecuri);
        const RecordLock currency(kMaUang);
        EXPECT_TRUE(own && currency);
        VOSkip(kMaUang);
    }
    EXPECT_THAT(kSecuri->LockedRecords(), ElementsAre(1));
    EXPECT_THAT(kMaUang->LockedRecords(), ElementsAre());
}

TEST_F(LocksTest, ACurrencyIsDeletedWithAllItsRatesOrNotAtAll) {
    for (const int currency : {kUSD, kSGD, kUSD})
        AddRate(currency, 1, 2);
    DBServer currencies(PathOf(kMaUang));
    DBServer elsewhere(PathOf(kKursMa));
    VOSeek(currencies, kUSD);
    VOGoto(elsewhere, 3);
    const auto cascade = [&] {
        return currencies.CheckRLock() && currencies.DBChildHapus(nullptr, "ID", "MAUANG_ID", {{kKursMa}});
    };

    ASSERT_TRUE(elsewhere.CheckRLock());
    EXPECT_FALSE(cascade());
    EXPECT_FALSE(HoldsLock(currencies) || IsSoftDeleted(currencies));
    EXPECT_EQ(VOOrderKeyCount(kKursMa, "MU_TGL"), 3);

    elsewhere.UnlockRec();
    EXPECT_TRUE(cascade());
    EXPECT_FALSE(VOSeek(kMaUang, kUSD));
    EXPECT_EQ(VOOrderKeyCount(kKursMa, "MU_TGL"), 1);
    EXPECT_FALSE(HoldsLock(currencies));
    EXPECT_THAT(kKursMa->LockedRecords(), ElementsAre());
}

/// Another computer has a marker of its own, so only its login lock shows that it works with the data.
TEST_F(LocksTest, ExclusiveModeIsRefusedWhileAUserIsLoggedInElsewhere) {
    const int siti = AddUser("Siti");
    SecondProcess other([&](Channel& test) {
        UserActiveSet(siti);
        Reopen();
        VOFieldPut(kSecuri, "WORKSTAT", "KASIR2");
        VOCommitDB(kSecuri);
        test.Send();
        test.Receive();
    });
    other.Receive();
    EXPECT_FALSE(NeedExclusive());
    EXPECT_THAT(user.LastText(), Holds("opening this application!\r\n\r\nSiti >>> PC: KASIR2"));
    const sys::OpenMode alone = {sys::Access::Read, sys::Share::Exclusive};
    EXPECT_FALSE(bool(sys::Disk().Open(sandbox.Path("CopyPlm.rgt"), alone))) << "this copy holds it shared";
    // Not alone either: a later start of another copy is let in.
    const sys::OpenMode beside = {sys::Access::Read, sys::Share::Shared};
    EXPECT_TRUE(bool(sys::Disk().Open(sandbox.Path("CopyPlm.rgt"), beside))) << "this copy holds it shared";

    other.Send();
    EXPECT_TRUE(other.Join());
    EXPECT_TRUE(NeedExclusive());
}

// Another computer stopped in a write of the users keeps their login locks out: No is no "nobody logged
// in". It refuses the exclusive step with that one question, and this copy holds the marker shared again.
TEST_F(LocksTest, ExclusiveModeIsRefusedWhereTheUsersAreKeptOutOnNo) {
    AddUser("Siti"); // a record that the latch's writer can take
    EXPECT_THAT(RefusedWhileKeptOut(kSecuri, [&] { EXPECT_FALSE(NeedExclusive()); }),
                ElementsAre(Holds("Try again? If not, this step is not done.")));
    const sys::OpenMode alone = {sys::Access::Read, sys::Share::Exclusive};
    EXPECT_FALSE(bool(sys::Disk().Open(sandbox.Path("CopyPlm.rgt"), alone))) << "this copy holds it shared";
    const sys::OpenMode beside = {sys::Access::Read, sys::Share::Shared};
    EXPECT_TRUE(bool(sys::Disk().Open(sandbox.Path("CopyPlm.rgt"), beside)));
    EXPECT_TRUE(NeedExclusive());
}

TEST_F(LocksTest, ExclusiveModeNeedsEveryOtherCopyGone) {
    const int siti = AddUser("Siti");
    VOUnlockDB(kSecuri); // this copy's login lock would keep the other out
    SecondProcess other([&](Channel& test) {
        UserActiveSet(siti);
        Reopen();
        VOFieldPut(kSecuri, "WORKSTAT", "KASIR2");
        VOCommitDB(kSecuri);
        EXPECT_TRUE(NeedExclusive() && NeedExclusive());
        test.Send();
        test.Receive();
        EXPECT_TRUE(NeedShared());
        test.Send();
        test.Receive();
        EXPECT_FALSE(CheckExclusiveMode(true)) << "the refused copy still holds the marker";
    });
    other.Receive();
    EXPECT_FALSE(NeedShared());
    EXPECT_THAT(user.LastText(), Begins("System failed enter to Shared Mode!"));
    other.Send();
    other.Receive();
    EXPECT_FALSE(NeedExclusive());
    EXPECT_THAT(user.LastText(), Holds("opening this application!\r\n\r\nSiti >>> PC: KASIR2"));
    EXPECT_TRUE(other.Join());
    EXPECT_TRUE(NeedExclusive());
}

// A scanner or a backup program that holds the marker is no other user: the box names the file and the
// holder, and the user may wait for it.
TEST_F(LocksTest, AnotherProgramsHoldOfTheMarkerIsNoOtherUser) {
    const QString marker = sandbox.Write("CopyPlm.rgt", "");
    const struct {
        bool (*need)(QObject*);
        const char* refusal;
    } cases[] = {{[](QObject* owner) { return NeedExclusive(owner); },
                  "System failed enter to Exclusive Mode: another program, not another user"},
                 {NeedShared, "System failed enter to Shared Mode: another program, not another user"}};
    for (const auto& [need, refusal] : cases) {
        for (const Reply reply : {Reply::No, Reply::Yes}) {
            OtherProgramsHold backup_program(marker);
            user.onBox = [&](const Box&) { backup_program.Release(); };
            user.Answer(reply);
            EXPECT_EQ(need(nullptr), reply == Reply::Yes) << refusal;
            const QStringList lines = user.LastText().split("\r\n");
            EXPECT_THAT(
                lines, ElementsAre(Begins(refusal), Begins("Cannot open " + QDir::toNativeSeparators(marker)),
                                   "Another program is using the file: close it, then try again.",
                                   "Try again? If not, this is not done."));
            EXPECT_EQ(user.TakeTexts().size(), 1);
            user.boxes.clear();
            CloseCheckHandle();
        }
    }
}

// The marker held by another program is waited for once before the box, not once for each way of holding it.
TEST_F(LocksTest, AnotherProgramsHoldOfTheMarkerIsWaitedForOnce) {
    OtherProgramsHold backup_program(sandbox.Write("CopyPlm.rgt", ""));
    user.Answer(Reply::No);
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(NeedExclusive());
    EXPECT_LT(waited.elapsed(), 3000);
    EXPECT_EQ(user.TakeTexts().size(), 1);
}

} // namespace
