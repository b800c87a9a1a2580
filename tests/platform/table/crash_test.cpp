#include <QFile>

#include "tests/platform/system/support/faulty_disk.h"
#include "tests/platform/table/support/sample_table.h"

namespace {

using namespace table;
using Rows = std::vector<SampleRow>;
using testing::AnyOfArray;
using testing::Contains;

// Long names that share no beginning, so that every few keys split a page.
const SampleRow kNew{5, "a" + QString(58, 'n'), Date(2024, 1, 9), "a new memo"};
const Rows kOld = SampleTable::RandomRows(60);
constexpr RecNo kChanged = 7;

Rows With(Rows rows, const SampleRow& row, RecNo record = 0) {
    (record == 0 ? rows.emplace_back() : rows[record - 1]) = row;
    return rows;
}

Rows Packed(Rows rows) {
    std::erase_if(rows, [](const SampleRow& row) { return row.deleted; });
    return rows;
}

struct Job {
    const char* name;
    OpenOptions options;
    std::function<Status(WorkArea&)> run;
    /// What the table may hold when the job is broken off; the last is what it holds after the job.
    std::vector<Rows> outcomes;
    size_t tagsBefore = 3;

    friend std::ostream& operator<<(std::ostream& out, const Job& job) { return out << job.name; }
};

Status AppendNew(WorkArea& area) {
    VU_TRY(SampleTable::Add(area, kNew));
    return area.Commit();
}

Status Update(WorkArea& area) {
    VU_TRY(area.GoTo(kChanged));
    VU_TRY(area.LockRecord());
    VU_TRY(SampleTable::Put(area, kNew));
    return area.Commit();
}

Status BuildTags(WorkArea& area) {
    return area.CreateTags(SampleTable::Tags());
}

/// A rebuild moves the definitions of tags that were added one by one.
Status AddTagsAndZap(WorkArea& area) {
    VU_TRY(BuildTags(area));
    return area.Zap();
}

const Job kJobs[] = {
    {"Append", {}, AppendNew, {kOld, With(kOld, {}), With(kOld, kNew)}},
    {"Update", {}, Update, {kOld, With(kOld, kNew, kChanged)}},
    {"Pack", SampleTable::kExclusive, [](WorkArea& area) { return area.Pack(); }, {kOld, Packed(kOld)}},
    {"Zap", SampleTable::kExclusive, AddTagsAndZap, {kOld, {}}, 2},
    {"FirstTags", SampleTable::kExclusive, BuildTags, {kOld}, 0},
    {"MoreTags", {}, BuildTags, {kOld}, 1},
};

/// Runs a job again and again on the same files, with the fault at each of its writes in turn.
class CrashTest : public testing::TestWithParam<Job> {
protected:
    CrashTest() {
        for (const QString& name : table_.sandbox.Names())
            files_[name] = table_.sandbox.Read(name);
    }

    /// `attempt` sets the fault from its argument, runs the job and checks the outcome.
    void ForEachFault(const std::function<void(int)>& attempt) {
        int n = 0;
        do {
            SCOPED_TRACE(++n);
            disk_.CutPower(); // leaves nothing for a later cut to take back
            for (const QString& name : table_.sandbox.Names())
                QFile::remove(table_.sandbox.Path(name));
            for (const auto& [name, content] : files_)
                table_.sandbox.Write(name, content);
            attempt(n);
        } while (struck_ && !HasFailure());
        EXPECT_GT(n, 1);
    }

    Status RunJob() {
        const Status status = GetParam().run(*table_.Open(GetParam().options));
        struck_ = disk_.HasStruck();
        disk_.Heal();
        return status;
    }

    void ExpectSound(WorkArea& area, bool succeeded) {
        if (succeeded)
            EXPECT_EQ(SampleTable::Rows(area), GetParam().outcomes.back());
        else
            EXPECT_THAT(SampleTable::Rows(area), AnyOfArray(GetParam().outcomes));
        ExpectUsable(area, succeeded);
    }

    void ExpectUsable(WorkArea& area, bool succeeded) {
        EXPECT_GE(area.Tags().size(), succeeded ? 3 : GetParam().tagsBefore);
        SampleTable::ExpectTagsAgree(area);
        EXPECT_OK(AppendNew(area));
        SampleTable::ExpectTagsAgree(area);
    }

    FaultyDisk disk_;
    SampleTable table_{kOld,
                       {SampleTable::Tags().begin(), SampleTable::Tags().begin() + GetParam().tagsBefore}};
    std::map<QString, QByteArray> files_;
    bool struck_ = false;
};

TEST_P(CrashTest, TheProcessDies) {
    ForEachFault([&](int n) {
        // A colleague who stays at work keeps the index from looking abandoned.
        const auto colleague = GetParam().options.share == sys::Share::Shared ? table_.Open() : nullptr;
        disk_.StopAt(n);
        const bool succeeded = static_cast<bool>(RunJob());
        ExpectSound(colleague ? *colleague : *table_.Open(), succeeded);
    });
}

TEST_P(CrashTest, ThePowerIsCut) {
    // The disk may have taken all the unsynced writes to one file and none to the others.
    for (const QString lucky : {"", "SAMPLE.CDX", "SAMPLE.QZ2"}) {
        ForEachFault([&](int n) {
            disk_.StopAt(n);
            const bool succeeded = static_cast<bool>(RunJob());
            const bool exists = table_.sandbox.Names().contains(lucky);
            const QByteArray taken = exists ? table_.sandbox.Read(lucky) : QByteArray();
            disk_.CutPower();
            if (exists)
                table_.sandbox.Write(lucky, taken);
            ExpectSound(*table_.Open(), succeeded);
        });
    }
}

TEST_P(CrashTest, AWriteFailsHalfwayAndTheAreaGoesOn) {
    ForEachFault([&](int n) {
        const auto area = table_.Open(GetParam().options);
        disk_.FailAt(n, FaultyDisk::Torn);
        const Status status = GetParam().run(*area);
        struck_ = disk_.HasStruck();
        disk_.Heal();
        EXPECT_EQ(FailureKind(status), struck_ ? std::optional(Failure::Io) : std::nullopt);
        ExpectSound(*area, !struck_);
    });
}

INSTANTIATE_TEST_SUITE_P(Jobs, CrashTest, testing::ValuesIn(kJobs), testing::PrintToStringParamName());

TEST(FullDiskTest, GivesAnErrorAndHarmsNothingCommitted) {
    FaultyDisk disk;
    for (int room = 0; room < 3000; room += 131) {
        SCOPED_TRACE(room);
        const SampleTable table(kOld);
        Rows committed = kOld;
        auto area = table.Open();
        disk.FullAfter(room);
        Status status;
        while ((status = AppendNew(*area)))
            committed.push_back(kNew);
        EXPECT_EQ(status.Error().osCode, ENOSPC);
        area.reset();

        disk.Heal();
        area = table.Open(SampleTable::kExclusive);
        disk.FullAfter(room);
        EXPECT_EQ(FailureKind(area->Pack()), Failure::Io);
        EXPECT_THAT((std::vector{committed, With(committed, {}), With(committed, kNew)}),
                    Contains(SampleTable::Rows(*area)));
        SampleTable::ExpectTagsAgree(*area);
        disk.Heal();
    }
}

TEST(FailedAppendTest, LeavesNoRecordForTheNextAttemptToFind) {
    FaultyDisk disk;
    for (int n = 1; !HasFailure(); ++n) {
        SCOPED_TRACE(n);
        const SampleTable table(kOld);
        const auto area = table.Open(), colleague = table.Open();
        disk.FailAt(n, FaultyDisk::Torn);
        const Status appended = area->Append();
        disk.Heal();
        if (appended)
            break;
        EXPECT_EQ(Must(colleague->LastRecord()), std::ssize(kOld));
        ASSERT_OK(AppendNew(*area));
        EXPECT_EQ(SampleTable::Rows(*colleague), With(kOld, kNew));
        SampleTable::ExpectTagsAgree(*colleague);
    }
}

TEST(PowerCutTest, AnIndexOfWhichOnlyTheHeaderReachedTheDiskIsNotUsed) {
    FaultyDisk disk;
    const SampleTable table(kOld);
    QByteArray index = table.sandbox.Read("SAMPLE.CDX");
    auto area = table.Open();
    ASSERT_OK(Update(*area));
    disk.StopAt(1);
    area.reset();
    disk.Heal();
    const QByteArray written = table.sandbox.Read("SAMPLE.CDX");
    table.sandbox.Write("SAMPLE.CDX", index.replace(0, 512, written.left(512)).leftJustified(written.size()));
    SampleTable::ExpectTagsAgree(*table.Open());
}

TEST(PowerCutTest, AnUncommittedAppendOfWhichOnlyTheCountReachedTheDiskIsDropped) {
    FaultyDisk disk;
    const SampleTable table(kOld);
    ASSERT_OK(SampleTable::Add(*table.Open(), kNew));
    const qsizetype committed_size = table.sandbox.Read("SAMPLE.QZ2").size();
    auto area = table.Open();
    ASSERT_OK(SampleTable::Add(*area, {6}));
    disk.StopAt(1);
    area.reset();
    disk.Heal();
    table.sandbox.Write("SAMPLE.QZ2", table.sandbox.Read("SAMPLE.QZ2").left(committed_size));

    area = table.Open();
    ASSERT_OK(SampleTable::Add(*area, {7}));
    EXPECT_EQ(SampleTable::Rows(*area), With(With(kOld, kNew), {7}));
    SampleTable::ExpectTagsAgree(*area);
}

TEST(FailedSyncTest, TheNextCommitDoesNotRelyOnPagesThatTheSystemMayHaveDropped) {
    FaultyDisk disk;
    const SampleTable table(kOld);
    const auto area = table.Open();
    ASSERT_OK(SampleTable::Add(*area, kNew));
    disk.FailAt(1);
    EXPECT_EQ(FailureKind(area->Commit()), Failure::Io);
    const int writes = disk.Writes();
    ASSERT_OK(area->Commit());
    EXPECT_EQ(disk.Writes() - writes, 3) << "the record, the header and the sync";
    disk.CutPower();
    EXPECT_EQ(SampleTable::Rows(*table.Open()), With(kOld, kNew));
}

TEST(CleanCloseTest, TheNextOpenWritesNothing) {
    FaultyDisk disk;
    const SampleTable table(kOld);
    {
        const auto first = table.Open(), second = table.Open();
        ASSERT_OK(AppendNew(*first));
        ASSERT_OK(Update(*second));
        const int writes = disk.Writes();
        table.Open();
        EXPECT_EQ(disk.Writes(), writes) << "nor does one beside writers at work";
    }
    const int writes = disk.Writes();
    SampleTable::ExpectTagsAgree(*table.Open());
    EXPECT_EQ(disk.Writes(), writes);
}

} // namespace
