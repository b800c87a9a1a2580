#include "maintenance/restore.h"

#include <array>

#include "counter/start_up.h"
#include "counter/transaction_store.h"
#include "data/restore_claim.h"
#include "data/shared_tables.h"
#include "foundation/directories.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "maintenance/backup_files.h"
#include "maintenance/books_snapshot.h"
#include "tests/data/support/endings.h"
#include "tests/data/support/hooked_disk.h"
#include "tests/maintenance/support/books.h"
#include "tests/maintenance/support/restore_workers.h"
#include "tests/platform/system/support/run_program.h"
#include "tests/platform/system/support/second_process.h"
#include "ui/framework/win_process.h"

namespace {

using Ids = QList<int>;

const QString kRestoreRuns = "Another computer is restoring the books";
const QString kStoppedElsewhere = "stopped half way";

/// An office of two computers: this one, and another with a program folder of its own whose data folder is
/// this one's. A backup holds the sale 1; the sales 2 and 3 came since.
enum class End { Fails, CutShort, Succeeds };

/// How the restore ends, and whether its safety backup is the program's own backup, taken while the other
/// computer tries its work (cut short, the next start puts it back), or the test's quick pack, taken after.
struct Course {
    End end;
    bool ownBackup = false;
};

class RestoreBesideAnotherComputer : public BooksTest, public testing::WithParamInterface<Course> {
protected:
    RestoreBesideAnotherComputer() {
        AddSale(1);
        Must(sys::MakeFolders(Ret_Dir_Back()));
        EXPECT_TRUE(Pack(backup, VODirList(sys::JoinPath(Ret_Dir_DB(), kBackedUpFiles)), Ret_Dir_DB()));
        AddSale(2);
        AddSale(3);
        Must(sys::MakeFolders(other));
        // By the machine's own means, which Wine's programs see as the folder it leads to.
        linked = RunProgram("ln", {"-s", Ret_Dir_DB(), other + "/QZ2DB"}).exitCode == 0;
    }

    /// The sales stored, by ID; a blank header of a refused save counts for none.
    static Ids Sales() {
        Ids sales = Stored(kTransa, "ID");
        sales.removeAll(0);
        return sales;
    }

    /// The other computer's start, with `reply` to the first question. True when it went on to the login.
    bool StartThere(ScriptedUser& user, Reply reply = Reply::No) {
        CloseAllDB();
        Dir_Current_Set(other);
        user.Answer(reply, 1);
        WinProcess process(nullptr);
        return SystemInitialize(process);
    }

    /// A new sale of the other computer as one that was at the login when the restore began would try it,
    /// then its Backup button; each answered No.
    void SellAndBackUpThere(ScriptedUser& user) {
        CloseAllDB();
        Dir_Current_Set(other);
        UserActiveSet(0);
        Office::Reopen();
        BASPelanggan customer;
        customer.Reset();
        user.Answer(Reply::No, 2);
        EXPECT_FALSE(StoreSale(nullptr, {0, customer, "B", {{"USD", 5, 1, "IDR", 5}}}));
        EXPECT_FALSE(BackupBooks(nullptr, sys::JoinPath(Ret_Dir_Back(), "B.zip"),
                                 VODirList(sys::JoinPath(Ret_Dir_DB(), kBackedUpFiles)), Ret_Dir_DB()));
        EXPECT_FALSE(VOFile(sys::JoinPath(Ret_Dir_Back(), "B.zip")));
    }

    const QString backup = sandbox.Path("QZ2Back/B1.zip");
    const QString other = sandbox.Path("other");
    bool linked = false;
    RestoreWorkers workers = kQuietWorkers;
};

// While this computer's restore writes its safety backup, the other one neither starts nor stores a sale nor
// backs up, and is told why; whether the restore then fails, is cut short or succeeds, no sale is lost, and
// the other computer starts again once the books are in place, old or new.
TEST_P(RestoreBesideAnotherComputer, KeepsTheOtherComputerOutUntilTheBooksAreInPlace) {
    const End end = GetParam().end;
    {
        if (!linked)
            GTEST_SKIP() << "this system makes no link to a folder here";
        SecondProcess there([&](Channel& test) {
            test.Receive(); // the safety backup is being written
            EXPECT_FALSE(StartThere(user));
            EXPECT_THAT(user.TakeTexts(), testing::ElementsAre(Holds(kRestoreRuns)));
            SellAndBackUpThere(user);
            EXPECT_THAT(user.TakeTexts(),
                        testing::ElementsAre(testing::AllOf(Holds(kRestoreRuns), Holds("Try again")),
                                             testing::AllOf(Holds(kRestoreRuns), Holds("Try again"))));
            EXPECT_EQ(Sales(), Ids({1, 2, 3}));
            CloseAllDB();
            test.Send();
            test.Receive(); // the restore is over
            if (end == End::CutShort) {
                EXPECT_FALSE(StartThere(user));
                EXPECT_THAT(user.TakeTexts(), testing::ElementsAre(testing::AllOf(Holds(kStoppedElsewhere),
                                                                                  Holds("Try again"))));
                test.Send();
            }
            test.Receive(); // this computer has started again
            user.TakeTexts();
            EXPECT_TRUE(StartThere(user)) << user.TakeTexts().join(u'\n').toStdString();
            CloseAllDB();
        });
        workers.pack = [&](const QString& archive, const QStringList& files, const QString& folder) {
            there.Send();
            if (GetParam().ownBackup) {
                const bool made = BackupBooks(nullptr, archive, files, folder);
                there.Receive();
                return made;
            }
            there.Receive();
            return Pack(archive, files, folder);
        };
        workers.unpack = [&](const QString& archive, const QStringList& members, const QString& folder) {
            if (archive == Ret_File_BackupTemp() || end == End::Succeeds)
                return Unpack(archive, members, folder);
            if (end == End::CutShort)
                throw ProgramEnded();
            return false;
        };
        const Ids before = Sales();
        std::optional<RestoreOutcome> outcome;
        try {
            outcome = RestoreData(nullptr, backup, workers).outcome;
        } catch (const ProgramEnded&) {
        }
        EXPECT_EQ(outcome, end == End::CutShort ? std::nullopt
                           : end == End::Fails  ? std::optional(RestoreOutcome::Failed)
                                                : std::optional(RestoreOutcome::Restored));
        there.Send();
        if (end == End::CutShort) {
            there.Receive();
            CloseAllDB();
            ASSERT_TRUE(CheckSystemStatus(nullptr)); // this computer's start puts the books back
        }
        RestartAfterRestore(); // with the indexes built, which the other start would ask for
        EXPECT_EQ(Sales(), end == End::Succeeds ? Ids({1}) : before);
        EXPECT_FALSE(VOFile(RestoreMarkPath(Ret_Dir_DB())));
        CloseAllDB();
        there.Send();
        ASSERT_TRUE(there.Join());
        user.TakeTexts();
    }
}

// A restore stopped after its safety backup and its failure marker, before its erase: another computer
// starts and sells, and this one's next start leaves the books as they are, not its safety backup over them.
TEST_F(RestoreBesideAnotherComputer, AStopBeforeTheEraseLeavesTheBooksAsTheyAre) {
    if (!linked)
        GTEST_SKIP() << "this system makes no link to a folder here";
    workers.pack = [&](const QString& archive, const QStringList& files, const QString& folder) -> bool {
        EXPECT_TRUE(Pack(archive, files, folder));
        // As the restore leaves them at its next step, which marks the erase only after these.
        const auto mark = Must(ReadRestoreMark(Ret_Dir_DB()));
        EXPECT_EQ(mark.state, RestoreMark::Running);
        Must(sys::CopyFile(archive, Ret_File_BackupTemp()));
        Must(sys::ReplaceFile(Ret_File_SystemFailed(), "A restore is under way.\n" + mark.token.toUtf8()));
        throw ProgramEnded();
    };
    EXPECT_THROW(RestoreData(nullptr, backup, workers), ProgramEnded);
    EXPECT_EQ(Must(ReadRestoreMark(Ret_Dir_DB())).state, RestoreMark::Stopped);
    CloseAllDB();
    SecondProcess there([&](Channel&) {
        EXPECT_TRUE(StartThere(user)) << user.TakeTexts().join(u'\n').toStdString();
        UserActiveSet(0);
        Office::Reopen();
        BASPelanggan customer;
        customer.Reset();
        EXPECT_TRUE(StoreSale(nullptr, {0, customer, "B", {{"USD", 5, 1, "IDR", 5}}}));
        CloseAllDB();
    });
    ASSERT_TRUE(there.Join());
    EXPECT_FALSE(VOFile(RestoreMarkPath(Ret_Dir_DB())));
    ASSERT_TRUE(CheckSystemStatus(nullptr));
    EXPECT_THAT(user.TakeTexts(), testing::Not(testing::Contains(Holds("Recovery"))));
    EXPECT_FALSE(VOFile(Ret_File_SystemFailed()));
    EXPECT_FALSE(VOFile(Ret_File_BackupTemp()));
    RestartAfterRestore();
    EXPECT_EQ(Sales().size(), 4);
}

// The other computer's start, asked during the restore whether to try again, goes on with Yes once the
// restore is done.
TEST_F(RestoreBesideAnotherComputer, AStartThatTriesAgainGoesOnOnceTheRestoreIsDone) {
    if (!linked)
        GTEST_SKIP() << "this system makes no link to a folder here";
    SecondProcess there([&](Channel& test) {
        test.Receive(); // the safety backup is being written
        user.onBox = [&](const Box& box) {
            if (box.kind == Box::Question) {
                test.Send();
                test.Receive(); // the restore is over
            }
        };
        EXPECT_TRUE(StartThere(user, Reply::Yes));
        EXPECT_THAT(user.TakeTexts(), testing::ElementsAre(Holds(kRestoreRuns)));
        EXPECT_EQ(Sales(), Ids({1}));
        CloseAllDB();
    });
    workers.pack = [&](const QString& archive, const QStringList& files, const QString& folder) {
        there.Send();
        there.Receive();
        return Pack(archive, files, folder);
    };
    EXPECT_EQ(RestoreData(nullptr, backup, workers).outcome, RestoreOutcome::Restored);
    RestartAfterRestore();
    CloseAllDB();
    there.Send();
    ASSERT_TRUE(there.Join());
}

// The other computer's start, under way when this one's restore begins, keeps it out until it is done: the
// restore is refused, saying so, and taken once the start has ended.
TEST_F(RestoreBesideAnotherComputer, AStartUnderWayElsewhereKeepsTheRestoreOut) {
    if (!linked)
        GTEST_SKIP() << "this system makes no link to a folder here";
    CloseAllDB();
    SecondProcess there([&](Channel& test) {
        // What a change stopped before its journal was whole leaves: the put-back at the end of the start
        // removes it, by a rename first where a removal may leave the name.
        Must(sys::ReplaceFile(sys::JoinPath(Ret_Dir_DB(), "CHANGE_3.JNL"), "half"));
        bool removing = false;
        HookedDisk at_removal([&](HookedDisk::Call call, const QString& path) {
            if ((call == HookedDisk::Call::Remove || call == HookedDisk::Call::Rename) &&
                path.endsWith("CHANGE_3.JNL") && !std::exchange(removing, true)) {
                test.Send();
                test.Receive();
            }
            return Status();
        });
        EXPECT_TRUE(StartThere(user)) << user.TakeTexts().join(u'\n').toStdString();
        CloseAllDB();
        test.Send();
    });
    there.Receive(); // at the removal
    const auto refused = RestoreClaim::Take(Ret_Dir_DB());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error().kind, Failure::InUse);
    EXPECT_THAT(refused.Error().text.toStdString(), testing::HasSubstr("Another computer is starting"));
    EXPECT_FALSE(VOFile(RestoreMarkPath(Ret_Dir_DB())));
    there.Send();
    there.Receive(); // started
    ASSERT_TRUE(there.Join());
    Must(Must(RestoreClaim::Take(Ret_Dir_DB()))->Finish());
}

std::string CourseName(const testing::TestParamInfo<Course>& course) {
    const char* const names[] = {"Fails", "IsCutShort", "Succeeds"};
    return std::string(names[int(course.param.end)]) + (course.param.ownBackup ? "AfterItsOwnBackup" : "");
}

INSTANTIATE_TEST_SUITE_P(WhenTheRestore, RestoreBesideAnotherComputer,
                         testing::Values(Course{End::Fails}, Course{End::CutShort}, Course{End::Succeeds},
                                         Course{End::CutShort, true}),
                         CourseName);

} // namespace
