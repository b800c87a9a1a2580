#include <thread>

#include "tests/platform/system/support/second_process.h"
#include "tests/platform/table/support/sample_table.h"

namespace {

using namespace table;
using testing::ElementsAre;

class SharingTest : public testing::Test {
protected:
    SampleTable table_{{{1, "one"}, {2, "two"}, {3, "three"}}};
    SampleTable::Area mine_ = table_.Open(), other_ = table_.Open();
};

TEST_F(SharingTest, PutsNeedTheLockAndShowAfterAMoveAnUnlockOrACommit) {
    EXPECT_EQ(FailureKind(mine_->Put(u"NAME", "x")), Failure::Invalid);
    EXPECT_EQ(FailureKind(mine_->Delete()), Failure::Invalid);
    const std::function<Status()> publishers[] = {
        [&] { return mine_->Commit(); }, [&] { return mine_->Unlock(2); }, [&] { return mine_->Skip(); }};
    const auto seen = [&] {
        Must(other_->GoTo(1));
        Must(other_->Skip());
        return SampleTable::Get(*other_).name;
    };
    for (const auto& publish : publishers) {
        const QString before = seen();
        ASSERT_OK(mine_->GoTo(2));
        ASSERT_OK(mine_->LockRecord());
        ASSERT_OK(mine_->Put(u"NAME", before + "+"));
        ASSERT_OK(mine_->LockRecord());
        EXPECT_EQ(seen(), before);
        ASSERT_OK(publish());
        EXPECT_EQ(seen(), before + "+");
    }
}

TEST_F(SharingTest, ASkipSeesAtOnceWhatThisProcessHasWritten) {
    ASSERT_OK(other_->GoTo(2));
    ASSERT_OK(other_->LockRecord());
    for (int i = 0; i < 50; ++i) {
        ASSERT_OK(other_->Put(u"NAME", QString::number(i)));
        ASSERT_OK(mine_->GoTop());
        ASSERT_OK(other_->Skip(0));
        ASSERT_OK(mine_->Skip());
        ASSERT_EQ(SampleTable::Get(*mine_).name, QString::number(i));
    }
}

TEST_F(SharingTest, RecordLocksAddUpAndEachAttemptReadsTheRecordAgain) {
    ASSERT_OK(mine_->LockRecord());
    ASSERT_OK(mine_->Put(u"NAME", "held"));
    ASSERT_OK(mine_->Append());
    ASSERT_OK(mine_->Append());
    EXPECT_THAT(mine_->LockedRecords(), ElementsAre(1, 4, 5));

    EXPECT_OK(other_->Unlock(1));
    EXPECT_EQ(FailureKind(other_->LockRecord()), Failure::InUse);
    EXPECT_EQ(SampleTable::Get(*other_).name, "held");

    ASSERT_OK(mine_->GoTo(1));
    ASSERT_OK(mine_->Put(u"NAME", "freed"));
    ASSERT_OK(mine_->Unlock(1));
    ASSERT_OK(other_->LockRecord());
    EXPECT_EQ(SampleTable::Get(*other_).name, "freed");

    table_.Open(); // closing a third area takes nobody's locks along
    ASSERT_OK(other_->GoTo(4));
    EXPECT_EQ(FailureKind(other_->LockRecord()), Failure::InUse);
    mine_.reset();
    EXPECT_OK(other_->LockRecord());
}

TEST_F(SharingTest, TheFileLockExcludesRecordLocksAndAppends) {
    ASSERT_OK(other_->LockRecord());
    EXPECT_EQ(FailureKind(mine_->LockFile()), Failure::InUse);
    ASSERT_OK(other_->UnlockAll());
    ASSERT_OK(mine_->LockRecord());
    ASSERT_OK(mine_->LockFile());
    ASSERT_OK(mine_->Unlock(1));
    EXPECT_OK(mine_->Put(u"NAME", "mine"));
    EXPECT_EQ(FailureKind(other_->LockRecord()), Failure::InUse);
    EXPECT_EQ(FailureKind(other_->Append()), Failure::InUse);
    EXPECT_EQ(Must(other_->LastRecord()), 3);
    ASSERT_OK(mine_->UnlockAll());
    EXPECT_OK(other_->Append());
}

TEST_F(SharingTest, OpenModes) {
    EXPECT_EQ(FailureKind(WorkArea::Open(table_.Path(), SampleTable::kExclusive)), Failure::InUse);
    const auto reader = table_.Open({.readOnly = true});
    ASSERT_OK(reader->LockRecord());
    EXPECT_EQ(FailureKind(mine_->LockRecord()), Failure::InUse);
    EXPECT_EQ(FailureKind(reader->Put(u"ID", 9)), Failure::Invalid);
    EXPECT_EQ(FailureKind(reader->Append()), Failure::Invalid);
}

TEST_F(SharingTest, AKilledProcessLeavesItsCommitsAndNoLocks) {
    SecondProcess process([&](Channel& test) {
        const auto area = table_.Open();
        Must(area->GoTo(2));
        Must(area->LockRecord());
        Must(area->Put(u"NAME", "committed"));
        Must(area->Commit());
        Must(area->Put(u"NAME", "lost"));
        test.Send();
        test.Receive();
    });
    process.Receive();
    std::this_thread::sleep_for(std::chrono::milliseconds(1)); // a skip may be this far behind
    ASSERT_OK(mine_->Skip());
    EXPECT_EQ(SampleTable::Get(*mine_).name, "committed");
    EXPECT_EQ(FailureKind(mine_->LockRecord()), Failure::InUse);
    process.Kill();
    EXPECT_OK(mine_->LockRecord());
    EXPECT_EQ(SampleTable::Get(*mine_).name, "committed");
}

/// Draws numbers from the counter in record 1 and appends a record for each, while looking up all that
/// the others have drawn.
void DrawAndAppend(const SampleTable& table, int count) {
    const auto area = table.Open();
    for (int i = 0; i < count; ++i) {
        Must(area->GoTo(1));
        while (!area->LockRecord())
            std::this_thread::yield();
        const int number = SampleTable::Get(*area).id + 1;
        Must(area->Put(u"ID", number));
        Must(area->Unlock(1));
        Must(SampleTable::Add(*area, {-number, QString("number %1").arg(number), {}, i % 50 ? "" : "memo"}));
        if (i % 50 == 0)
            Must(area->Commit());

        Must(area->Seek(-number));
        ASSERT_TRUE(area->Found());
        for (; SampleTable::Get(*area).id < 0; Must(area->Skip()))
            ASSERT_EQ(SampleTable::Get(*area).name, QString("number %1").arg(-SampleTable::Get(*area).id));
    }
}

TEST(TwoProcessesTest, AppendsAndUpdatesUnderLocksLoseNothing) {
    constexpr int kEach = 200;
    const SampleTable table({{0, "counter"}});
    SecondProcess process([&](Channel& test) {
        test.Send();
        DrawAndAppend(table, kEach);
    });
    const auto watcher = table.Open();
    process.Receive();
    DrawAndAppend(table, kEach);
    ASSERT_TRUE(process.Join());

    std::vector<int> ids, expected;
    for (Must(watcher->GoTop()); !watcher->Eof(); Must(watcher->Skip()))
        ids.push_back(SampleTable::Get(*watcher).id);
    for (int number = 2 * kEach; number > 0; --number)
        expected.push_back(-number);
    expected.push_back(2 * kEach);
    EXPECT_EQ(ids, expected);
    SampleTable::ExpectTagsAgree(*watcher);
}

} // namespace
