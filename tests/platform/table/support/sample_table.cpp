#include "tests/platform/table/support/sample_table.h"

#include <QRandomGenerator>

using table::FieldType;
using table::WorkArea;

namespace {

bool InOrder(std::weak_ordering keys, int order, int record, int other) {
    if (keys == 0)
        return record < other;
    return SampleTable::Tags()[order - 1].descending ? keys > 0 : keys < 0;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const SampleRow& row) {
    return out << (row.deleted ? "*" : "") << row.id << '|' << row.name << '|' << row.day.ToSortable() << '|'
               << row.note;
}

const std::vector<table::Tag>& SampleTable::Tags() {
    static const std::vector<table::Tag> tags{
        {"ID", "ID"}, {"NAME", "Upper(Name)", "!Empty(NAME)"}, {"DAY", "DAY", "", true}};
    return tags;
}

SampleTable::SampleTable(const std::vector<SampleRow>& rows, const std::vector<table::Tag>& tags) {
    Must(table::Create(Path(), {{"ID", FieldType::Number, 8},
                                {"NAME", FieldType::Character, kNameLength},
                                {"DAY", FieldType::Date, 8},
                                {"NOTE", FieldType::Memo, 10}}));
    const Area area = Open(kExclusive);
    for (const SampleRow& row : rows)
        Must(Add(*area, row));
    Must(area->CreateTags(tags));
    Must(area->Commit());
}

Status SampleTable::Put(WorkArea& area, const SampleRow& row) {
    VU_TRY(area.Put(u"ID", row.id));
    VU_TRY(area.Put(u"NAME", row.name));
    VU_TRY(area.Put(u"DAY", row.day));
    VU_TRY(area.Put(u"NOTE", row.note));
    return row.deleted ? area.Delete() : area.Recall();
}

Status SampleTable::Add(WorkArea& area, const SampleRow& row) {
    VU_TRY(area.Append());
    VU_TRY(Put(area, row));
    return area.Unlock(area.Record());
}

SampleRow SampleTable::Get(const WorkArea& area) {
    return {Must(area.Get(u"ID")).AsInt(), Must(area.Get(u"NAME")).AsText().trimmed(),
            Must(area.Get(u"DAY")).AsDate(), Must(area.Get(u"NOTE")).AsText(), area.IsDeleted()};
}

std::vector<SampleRow> SampleTable::Rows(WorkArea& area) {
    std::vector<SampleRow> rows;
    for (Must(area.GoTo(1)); !area.Eof(); Must(area.GoTo(area.Record() + 1)))
        rows.push_back(Get(area));
    return rows;
}

std::vector<int> SampleTable::Walk(WorkArea& area) {
    std::vector<int> records;
    for (Must(area.GoTop()); !area.Eof(); Must(area.Skip()))
        records.push_back(area.Record());
    return records;
}

Value SampleTable::KeyOf(const SampleRow& row, int order) {
    switch (order) {
        case 1: return row.id;
        case 2: return row.name.toUpper().leftJustified(kNameLength);
        case 3: return row.day;
        default: return {};
    }
}

bool SampleTable::Precedes(const std::vector<SampleRow>& rows, int order, int record, int other) {
    return InOrder(KeyOf(rows[record - 1], order) <=> KeyOf(rows[other - 1], order), order, record, other);
}

std::vector<int> SampleTable::Sorted(const std::vector<SampleRow>& rows, int order, bool with_deleted) {
    std::vector<int> records;
    std::vector<Value> keys;
    for (int i = 0; i < std::ssize(rows); ++i) {
        keys.push_back(KeyOf(rows[i], order));
        if (IsIn(rows[i], order) && (with_deleted || !rows[i].deleted))
            records.push_back(i + 1);
    }
    std::ranges::sort(records,
                      [&](int a, int b) { return InOrder(keys[a - 1] <=> keys[b - 1], order, a, b); });
    return records;
}

void SampleTable::ExpectTagsAgree(WorkArea& area) {
    const auto rows = Rows(area);
    for (int order = 1; order <= std::ssize(area.Tags()); ++order) {
        Must(area.SetOrder(order));
        EXPECT_EQ(Walk(area), Sorted(rows, order)) << "in order " << order;
    }
}

SampleRow SampleTable::RandomRow(quint32 seed) {
    QRandomGenerator random(seed);
    SampleRow row{.id = random.bounded(-100, 900)};
    const int length = random.bounded(2) ? random.bounded(4) : random.bounded(kNameLength + 1);
    while (row.name.size() < length)
        row.name += QChar("abAB z"[random.bounded(6)]);
    row.name = row.name.trimmed();
    if (random.bounded(10) != 0)
        row.day = Date(2024, 1, 1) + random.bounded(40);
    if (random.bounded(100) == 0)
        row.note = QString("note %1 ").arg(seed).repeated(random.bounded(1, 30));
    row.deleted = random.bounded(8) == 0;
    return row;
}

std::vector<SampleRow> SampleTable::RandomRows(int count) {
    std::vector<SampleRow> rows;
    while (std::ssize(rows) < count)
        rows.push_back(RandomRow(rows.size()));
    return rows;
}
