#include <QFileInfo>
#include <QRandomGenerator>

#include "tests/platform/system/support/faulty_disk.h"
#include "tests/platform/system/support/independent_readers.h"
#include "tests/platform/table/support/sample_table.h"

namespace {

using namespace table;
using testing::ElementsAre;

class IndexTest : public testing::Test {
    FaultyDisk disk_; // spares the real syncs
};

void ExpectIndependentReadersAgree(const SampleTable& table, const std::vector<SampleRow>& rows) {
    EXPECT_THAT(TagsWithIndexDump(table.Path("CDX")), ElementsAre("DAY", "ID", "NAME"));
    const IndexKeyType types[] = {IndexKeyType::Number, IndexKeyType::Text, IndexKeyType::Date};
    for (int order = 1; order <= 3; ++order) {
        std::vector<IndexEntry> expected;
        for (const int record : SampleTable::Sorted(rows, order, true)) {
            const Value key = SampleTable::KeyOf(rows[record - 1], order);
            expected.push_back(
                {key.IsDate() ? QString::number(key.AsDate().JulianDay()) : key.ToText().trimmed(), record});
        }
        const Tag& tag = SampleTable::Tags()[order - 1];
        if (tag.descending)
            std::ranges::reverse(expected);
        EXPECT_EQ(ReadWithIndexDump(table.Path("CDX"), tag.name, types[order - 1]), expected) << tag.name;
    }

    QStringList names, notes;
    for (const int record : SampleTable::Sorted(rows, 0)) {
        names << rows[record - 1].name;
        notes << rows[record - 1].note;
    }
    const DbfContent content = ReadWithDbfread(table.Path());
    EXPECT_EQ(content.Column("NAME"), names);
    EXPECT_EQ(content.Column("NOTE"), notes);
}

void Replace(WorkArea& area, RecNo record, const SampleRow& row) {
    Must(area.GoTo(record));
    Must(SampleTable::Put(area, row));
    Must(area.Commit());
}

TEST_F(IndexTest, IndependentReadersAgreeAfterABuildAndAfterThousandsOfChanges) {
    auto rows = SampleTable::RandomRows(2000);
    const SampleTable table(rows);
    ExpectIndependentReadersAgree(table, rows);

    const auto area = table.Open(SampleTable::kExclusive);
    QRandomGenerator random(1);
    for (int i = 0; i < 4000; ++i) {
        SampleRow row = SampleTable::RandomRow(random.generate());
        if (i % 2 == 0) {
            Must(SampleTable::Add(*area, rows.emplace_back(row)));
            continue;
        }
        if (i % 3 == 0)
            row.name.clear(); // leaves its tag
        const int index = random.bounded(static_cast<int>(rows.size()));
        Replace(*area, index + 1, rows[index] = row);
    }
    ExpectIndependentReadersAgree(table, rows);
    SampleTable::ExpectTagsAgree(*area);
}

TEST_F(IndexTest, ATreeOfTheLongestKeysEmptiesAndFillsAgainInTheSamePages) {
    auto rows = SampleTable::RandomRows(400);
    const Tag wide{"NAME", "Upper(NAME+NAME+NAME+NAME)", "!Empty(NAME)"};
    const SampleTable table(rows, {SampleTable::Tags()[0], wide});
    const auto area = table.Open(SampleTable::kExclusive);
    std::vector<qsizetype> sizes;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < std::ssize(rows); ++i)
            Replace(*area, i + 1, {rows[i].id});
        ASSERT_OK(area->SetOrder(2));
        EXPECT_EQ(Must(area->KeyCount()), 0);
        for (int i = 0; i < std::ssize(rows); ++i)
            Replace(*area, i + 1, rows[i]);
        SampleTable::ExpectTagsAgree(*area);
        // Read past the table's exclusive hold, which on Windows keeps any other reader out.
        sizes.push_back(QFileInfo(table.sandbox.Path("SAMPLE.CDX")).size());
    }
    EXPECT_EQ(sizes[1], sizes[0]);
}

TEST_F(IndexTest, TagsKeepTheirTextsAndTheOrderOfTheirCreation) {
    const SampleTable table(SampleTable::RandomRows(250), {});
    std::vector<Tag> tags{{"Z", "PadL(ID,8,'0')+DToS(Day)", "!Empty(FIELDGET(1)) .and. DAY==CToD('')", true},
                          {"A", "name"},
                          {"M", "ID * 0.5"}};
    const auto area = table.Open();
    std::vector<int> steps;
    for (const Tag& tag : tags) {
        ASSERT_OK(area->CreateTags({&tag, 1}, {[&](RecNo record) { steps.push_back(record); }, 100}));
        EXPECT_EQ(area->OrderName(), tag.name);
    }
    EXPECT_THAT(steps, ElementsAre(100, 200, 100, 200, 100, 200));

    tags[1] = {"A", "DAY"};
    ASSERT_OK(area->CreateTags({&tags[1], 1}));
    EXPECT_EQ(area->Order(), 2);
    EXPECT_EQ(table.Open()->Tags(), tags);
}

TEST_F(IndexTest, ARefusedTagLeavesTheOthers) {
    const SampleTable table(SampleTable::RandomRows(20));
    const auto area = table.Open();
    const Tag refused[] = {{"", "ID"},          {"ELEVEN_LONG", "ID"}, {"T", "NONE"},
                           {"T", "NOTE"},       {"T", "ID > 1"},       {"T", "PadR(NAME,241)"},
                           {"T", "ID", "ID +"}, {"T", "ID", "ID"},     {"T", "ID" + QString(600, ' ')}};
    for (const Tag& tag : refused)
        EXPECT_EQ(FailureKind(area->CreateTags({&tag, 1})), Failure::Invalid) << tag.key;
    EXPECT_EQ(area->Tags(), SampleTable::Tags());
    SampleTable::ExpectTagsAgree(*area);
}

TEST_F(IndexTest, ARecordAddedDuringAProgressStepIsInTheNewTag) {
    const SampleTable table(SampleTable::RandomRows(20), {SampleTable::Tags()[0]});
    const auto area = table.Open(), other = table.Open();
    const auto add = [&](RecNo record) { Must(SampleTable::Add(*other, {record, "late"})); };
    ASSERT_OK(area->CreateTags(SampleTable::Tags(), {add, 10}));
    SampleTable::ExpectTagsAgree(*area);
    SampleTable::ExpectTagsAgree(*other);
    EXPECT_EQ(other->Tags(), SampleTable::Tags());
}

TEST_F(IndexTest, AFurtherIndexFileCatchesUpWithWhatHappenedWithoutIt) {
    const SampleTable table(SampleTable::RandomRows(20), {SampleTable::Tags()[0]});
    const QString path = table.sandbox.Path("MORE.CDX");
    ASSERT_OK(table.Open()->CreateTags(std::span(SampleTable::Tags()).subspan(1), {}, path));
    ASSERT_OK(SampleTable::Add(*table.Open(), {1, "late"}));

    const auto area = table.Open({.readOnly = true});
    ASSERT_OK(area->AddIndex(path));
    ASSERT_OK(area->AddIndex(table.sandbox.Path("sample.cdx")));
    EXPECT_EQ(area->Tags(), SampleTable::Tags());
    SampleTable::ExpectTagsAgree(*area);
    EXPECT_EQ(area->IndexPath(), path);
}

TEST_F(IndexTest, ATablePutBackFromACopyIsIndexedAnew) {
    const SampleTable table(SampleTable::RandomRows(20));
    const QByteArray copy = table.sandbox.Read("SAMPLE.QZ2");
    Replace(*table.Open(SampleTable::kExclusive), 5, {999, "changed"});
    table.sandbox.Write("SAMPLE.QZ2", copy);
    SampleTable::ExpectTagsAgree(*table.Open());
}

} // namespace
