#include "platform/table/aliases.h"

#include <QFileInfo>

#include "platform/system/seam.h"
#include "tests/platform/system/support/forwarding_disk.h"
#include "tests/platform/table/support/sample_table.h"

namespace {

using namespace table;
using testing::ElementsAre;
using testing::IsEmpty;

const Date kDay(2024, 3, 1);

class WorkAreaTest : public testing::Test {
protected:
    ~WorkAreaTest() override { SetHideDeleted(true); }

    const std::vector<SampleRow> rows_{{30, "carol", kDay, "first"},
                                       {10, "Alice", kDay + 1},
                                       {20, "bob", kDay, "", true},
                                       {40, "", kDay, "last"}};
    SampleTable table_{rows_};
    SampleTable::Area area_ = table_.Open(SampleTable::kExclusive);
};

TEST_F(WorkAreaTest, TheEndsOfAnOrder) {
    EXPECT_EQ(area_->OrderName(), "ID");
    ASSERT_OK(area_->Skip(-1));
    EXPECT_TRUE(area_->Bof() && !area_->Eof());
    EXPECT_EQ(area_->Record(), 2);

    for (const RecNo outside : {5, 0, -1, 99}) {
        ASSERT_OK(area_->GoTo(outside));
        EXPECT_TRUE(area_->Eof() && !area_->Bof());
        EXPECT_EQ(area_->Record(), 5);
        EXPECT_EQ(SampleTable::Get(*area_), SampleRow());
    }
    EXPECT_EQ(FailureKind(area_->Put(u"ID", 1)), Failure::Invalid);
    ASSERT_OK(area_->Skip(-1));
    EXPECT_EQ(area_->Record(), 4);

    ASSERT_OK(area_->Zap());
    for (const int count : {1, -1, 0}) {
        ASSERT_OK(area_->Skip(count));
        EXPECT_TRUE(area_->Eof() && area_->Bof());
        EXPECT_EQ(area_->Record(), 1);
    }
}

TEST_F(WorkAreaTest, DeletedRecordsAreHiddenOnRequest) {
    ASSERT_OK(area_->Seek(20));
    EXPECT_FALSE(area_->Found());
    SetHideDeleted(false);
    EXPECT_THAT(SampleTable::Walk(*area_), ElementsAre(2, 3, 1, 4));
    ASSERT_OK(area_->Seek(20.00_d));
    EXPECT_TRUE(area_->Found() && area_->IsDeleted());
}

TEST_F(WorkAreaTest, SeeksThatNoKeyCanMatch) {
    EXPECT_EQ(FailureKind(area_->Seek("10")), Failure::Invalid);
    ASSERT_OK(area_->SetOrder(u"name"));
    const QString alice = QString("ALICE").leftJustified(SampleTable::kNameLength);
    ASSERT_OK(area_->Seek(alice + "  "));
    EXPECT_EQ(Must(area_->KeyValue()), alice);
    ASSERT_OK(area_->Seek(alice + "X", {.soft = true}));
    EXPECT_FALSE(area_->Found());
    EXPECT_EQ(area_->Record(), 1);
    ASSERT_OK(area_->Seek("€"));
    EXPECT_TRUE(area_->Eof() && !area_->Found());

    EXPECT_EQ(FailureKind(area_->SetOrder(u"NONE")), Failure::Missing);
    EXPECT_EQ(FailureKind(area_->SetOrder(4)), Failure::Missing);
    ASSERT_OK(area_->SetOrder(0));
    EXPECT_EQ(FailureKind(area_->Seek(10)), Failure::Invalid);
}

TEST_F(WorkAreaTest, ARecordStaysCurrentAndWritableOutsideItsOrder) {
    ASSERT_OK(area_->SetOrder(u"NAME"));
    for (const SampleRow& row : {SampleRow{11}, {12, "", kDay, "", true}, {13, "dora"}}) {
        ASSERT_OK(SampleTable::Put(*area_, row));
        ASSERT_OK(area_->Commit());
        ASSERT_OK(area_->Skip(0));
        EXPECT_EQ(area_->Record(), 2);
        EXPECT_EQ(SampleTable::Get(*area_), row);
    }
    EXPECT_THAT(SampleTable::Walk(*area_), ElementsAre(1, 2));
}

TEST_F(WorkAreaTest, LocateGoesOnFromTheCurrentRecordInOrder) {
    const auto on_the_day = [&] { return SampleTable::Get(*area_).day == kDay; };
    std::vector<int> found;
    for (Must(area_->Locate(on_the_day)); area_->Found(); Must(area_->Locate(on_the_day))) {
        found.push_back(area_->Record());
        ASSERT_OK(area_->Skip());
    }
    EXPECT_THAT(found, ElementsAre(1, 4));
}

TEST_F(WorkAreaTest, PackAndZapNeedTheTableAloneAndKeepTheTags) {
    std::vector<int> steps;
    ASSERT_OK(area_->Pack({[&](RecNo record) { steps.push_back(record); }, 2}));
    EXPECT_THAT(steps, ElementsAre(2, 4));
    EXPECT_THAT(SampleTable::Rows(*area_), ElementsAre(rows_[0], rows_[1], rows_[3]));
    SampleTable::ExpectTagsAgree(*area_);
    EXPECT_EQ(FailureKind(WorkArea::Open(table_.Path())), Failure::InUse);

    ASSERT_OK(area_->Zap());
    EXPECT_EQ(QFileInfo(table_.sandbox.Path("SAMPLE.FPT")).size(), 512); // the table holds it alone
    ASSERT_OK(SampleTable::Add(*area_, rows_[0]));
    area_.reset();
    area_ = table_.Open();
    EXPECT_EQ(FailureKind(area_->Pack()), Failure::Invalid);
    EXPECT_EQ(FailureKind(area_->Zap()), Failure::Invalid);
    EXPECT_THAT(SampleTable::Rows(*area_), ElementsAre(rows_[0]));
    EXPECT_EQ(area_->Tags(), SampleTable::Tags());
    EXPECT_THAT(table_.sandbox.Names(), ElementsAre("SAMPLE.CDX", "SAMPLE.FPT", "SAMPLE.QZ2"));
}

TEST_F(WorkAreaTest, AppendFromMatchesFieldsByName) {
    const QString path = table_.sandbox.Path("COPY.DBF");
    ASSERT_OK(Create(path, {{"NOTE", FieldType::Memo, 10},
                            {"EXTRA", FieldType::Logic, 1},
                            {"DAY", FieldType::Date, 8},
                            {"NAME", FieldType::Character, 3},
                            {"ID", FieldType::Number, 5, 2}}));
    const auto copy = Must(WorkArea::Open(path));
    SetHideDeleted(false);
    ASSERT_OK(copy->AppendFrom(*area_, [&] { return area_->Record() != 2; }));
    EXPECT_THAT(SampleTable::Rows(*copy),
                ElementsAre(rows_[2], SampleRow{30, "car", kDay, "first"}, rows_[3]));
    EXPECT_THAT(copy->LockedRecords(), IsEmpty());

    ASSERT_OK(SampleTable::Add(*area_, {100}));
    EXPECT_EQ(FailureKind(copy->AppendFrom(*area_)), Failure::Invalid) << "100.00 is too wide";
}

/// Counts the reads of the tables opened while it lives, from the offset `from` on.
class RecordReads final : public ForwardingDisk {
public:
    Result<std::unique_ptr<sys::File>> Open(const QString& path, sys::OpenMode mode) override {
        auto file = Inner().Open(path, mode);
        if (!file || !path.endsWith(".QZ2"))
            return file;
        return std::unique_ptr<sys::File>(std::make_unique<File>(std::move(*file), *this));
    }

    qint64 from = std::numeric_limits<qint64>::max();
    int calls = 0;
    qint64 bytes = 0;

private:
    class File final : public ForwardingFile {
    public:
        File(std::unique_ptr<sys::File> inner, RecordReads& reads)
            : ForwardingFile(std::move(inner)), reads_(reads) {}
        Result<qint64> Read(qint64 offset, std::span<char> into) const override {
            if (offset >= reads_.from) {
                ++reads_.calls;
                reads_.bytes += std::ssize(into);
            }
            return ForwardingFile::Read(offset, into);
        }

    private:
        RecordReads& reads_;
    };

    Seam<sys::FileSystem> seam_{*this};
};

TEST(ReadAheadTest, AWalkThatJumpsReadsAheadAndSeeksReadSingleRecords) {
    // In blocks of 100 records, the order by ID takes the last 30 before the first 70, as sales do where
    // a day's first hour went in last.
    constexpr int kBlocks = 30, kBlock = 100;
    std::vector<SampleRow> rows;
    for (int record = 0; record < kBlocks * kBlock; ++record)
        rows.push_back({record / kBlock * kBlock + (record % kBlock + 30) % kBlock, "name"});
    const SampleTable table(rows);
    RecordReads reads;
    const auto area = table.Open(SampleTable::kExclusive);
    reads.from = area->HeaderLength();
    ASSERT_EQ(SampleTable::Walk(*area), SampleTable::Sorted(rows, 1));
    // Starting each part of a block from one record again took 12 reads a block.
    EXPECT_LT(reads.calls, kBlocks * 8);
    EXPECT_LT(reads.bytes, 2 * std::ssize(rows) * area->RecordLength());

    // After a few seeks far apart, each reads its record alone.
    for (int seek = 0; seek < 20; ++seek) {
        if (seek == 10)
            reads.bytes = 0;
        ASSERT_OK(area->Seek(seek * 7 % kBlocks * kBlock + 50));
        ASSERT_TRUE(area->Found());
    }
    EXPECT_EQ(reads.bytes, 10 * area->RecordLength());
}

TEST(AppendFromTest, ATableAppendedToItselfDoubles) {
    auto rows = SampleTable::RandomRows(600);
    const SampleTable table(rows);
    const auto source = table.Open(), target = table.Open();
    ASSERT_OK(target->AppendFrom(*source));
    for (const int record : SampleTable::Sorted(rows, 1))
        rows.push_back(rows[record - 1]);
    EXPECT_EQ(SampleTable::Rows(*source), rows);
    SampleTable::ExpectTagsAgree(*source);
}

TEST_F(WorkAreaTest, CreateTakesThePlaceOfATableAndItsIndex) {
    area_.reset();
    ASSERT_OK(Create(table_.Path(), {{"OTHER", FieldType::Logic, 1}}));
    area_ = table_.Open();
    EXPECT_TRUE(area_->Eof());
    EXPECT_THAT(area_->Tags(), IsEmpty());
}

TEST_F(WorkAreaTest, AliasesNameAreasUntilTheyAreClosed) {
    area_.reset();
    WorkArea* const first = Must(Use(table_.sandbox.Path("sample.qz2"), ""));
    WorkArea* const second = Must(Use(table_.Path(), "Second"));
    EXPECT_EQ(FailureKind(Use(table_.Path(), "SECOND")), Failure::Invalid);
    EXPECT_EQ(FailureKind(Use(table_.Path("NONE"), "Third")), Failure::Missing);
    EXPECT_EQ(Find(u"Sample"), first);
    EXPECT_THAT(OpenAreas(), ElementsAre(first, second));

    ASSERT_OK(second->Append());
    ASSERT_OK(second->Put(u"ID", 50));
    EXPECT_OK(Close(u"second"));
    EXPECT_OK(Close(u"second"));
    ASSERT_OK(first->Seek(50));
    EXPECT_TRUE(first->Found());
    EXPECT_OK(CloseAll());
    EXPECT_EQ(Find(u"SAMPLE"), nullptr);
}

} // namespace
