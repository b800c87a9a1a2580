#include <QRandomGenerator>

#include "tests/platform/system/support/faulty_disk.h"
#include "tests/platform/table/support/sample_table.h"

namespace {

/// Does the same things to a work area and to a plain list of rows.
class ModelTest : public testing::TestWithParam<quint32> {
protected:
    int Roll(int bound) { return random_.bounded(bound); }
    int End() const { return static_cast<int>(rows_.size()) + 1; }
    std::vector<int> Visible() const { return SampleTable::Sorted(rows_, order_); }

    void Append() {
        rows_.push_back(SampleTable::RandomRow(random_.generate()));
        Must(SampleTable::Add(*area_, rows_.back()));
        record_ = End() - 1;
    }

    /// The change stays in the record buffer for the next operation to write.
    void Change() {
        if (record_ == End())
            return;
        Must(area_->LockRecord());
        rows_[record_ - 1] = SampleTable::RandomRow(random_.generate());
        Must(SampleTable::Put(*area_, rows_[record_ - 1]));
    }

    void ChangeThroughAnotherArea() {
        const int record = 1 + Roll(End());
        if (record == record_ || record == End())
            return;
        Must(area_->UnlockAll());
        const auto other = table_.Open();
        Must(other->GoTo(record));
        Must(other->LockRecord());
        rows_[record - 1] = SampleTable::RandomRow(random_.generate());
        Must(SampleTable::Put(*other, rows_[record - 1]));
    }

    void GoTo() {
        record_ = 1 + Roll(End());
        Must(area_->GoTo(record_));
    }

    void SetOrder() {
        order_ = Roll(4);
        Must(area_->SetOrder(order_));
    }

    void Skip() {
        const int count = (1 + Roll(Roll(4) == 0 ? 60 : 2)) * (Roll(2) ? 1 : -1);
        const auto visible = Visible();
        const int size = static_cast<int>(visible.size());
        const int before = std::ranges::count_if(visible, [&](int record) {
            return record_ == End() || SampleTable::Precedes(rows_, order_, record, record_);
        });
        const bool is_visible = before < size && visible[before] == record_;
        const int target = before + count - (count > 0 && !is_visible ? 1 : 0);
        record_ = std::max(target, 0) < size ? visible[std::max(target, 0)] : End();
        Must(area_->Skip(count));
        if (size > 0) {
            EXPECT_EQ(area_->Bof(), target < 0);
        }
    }

    void Seek() {
        if (order_ == 0)
            return;
        const table::SeekOptions options{.soft = Roll(2) == 0, .last = Roll(2) == 0};
        Value key = SampleTable::KeyOf(SampleTable::RandomRow(random_.generate()), order_);
        if (key.IsText())
            key = key.AsText().left(1 + Roll(6));
        std::optional<int> match, next;
        for (const int record : Visible()) {
            const Value held = SampleTable::KeyOf(rows_[record - 1], order_);
            if (key.IsText() ? held.AsText().startsWith(key.AsText()) : held == key)
                match = options.last || !match ? record : match;
            else if (!next && options.soft && (order_ == 3 ? held < key : held > key))
                next = record;
        }
        record_ = match.value_or(next.value_or(End()));
        Must(area_->Seek(key, options));
        EXPECT_EQ(area_->Found(), match.has_value());
    }

    void Count() {
        const auto keys = SampleTable::Sorted(rows_, order_, true);
        const auto place = std::ranges::find(keys, record_);
        EXPECT_EQ(Must(area_->KeyCount()), std::ssize(keys));
        EXPECT_EQ(Must(area_->KeyPosition()), place == keys.end() ? 0 : place - keys.begin() + 1);
    }

    void Pack() {
        area_.reset();
        Must(table_.Open(SampleTable::kExclusive)->Pack());
        std::erase_if(rows_, [](const SampleRow& row) { return row.deleted; });
        area_ = table_.Open();
        SetOrder();
        GoTo();
    }

    void Operate() {
        static constexpr std::pair<int, void (ModelTest::*)()> kWeighted[] = {
            {150, &ModelTest::Append}, {250, &ModelTest::Change},  {50, &ModelTest::ChangeThroughAnotherArea},
            {150, &ModelTest::GoTo},   {50, &ModelTest::SetOrder}, {200, &ModelTest::Skip},
            {118, &ModelTest::Seek},   {30, &ModelTest::Count},    {2, &ModelTest::Pack}};
        int roll = Roll(1000);
        for (const auto& [weight, operation] : kWeighted) {
            if ((roll -= weight) < 0)
                return (this->*operation)();
        }
    }

    FaultyDisk disk_; // spares the real syncs
    QRandomGenerator random_{GetParam()};
    SampleTable table_;
    SampleTable::Area area_ = table_.Open();
    std::vector<SampleRow> rows_;
    int order_ = 1, record_ = 1;
};

TEST_P(ModelTest, RandomOperationsAgreeWithAListOfRows) {
    for (int step = 0; step < 2000 && !HasFailure(); ++step) {
        SCOPED_TRACE(step);
        Operate();
        ASSERT_EQ(area_->Record(), record_);
        ASSERT_EQ(area_->Eof(), record_ == End());
        ASSERT_EQ(SampleTable::Get(*area_), record_ == End() ? SampleRow() : rows_[record_ - 1]);
    }
    EXPECT_EQ(SampleTable::Rows(*area_), rows_);
    SampleTable::ExpectTagsAgree(*area_);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ModelTest, testing::Values(1, 2, 3));

} // namespace
