#include "tests/platform/report/support/shop.h"

#include "platform/table/work_area.h"
#include "tests/platform/runtime/support/results.h"

namespace {

constexpr auto kNumber = table::FieldType::Number, kText = table::FieldType::Character,
               kDate = table::FieldType::Date;

std::unique_ptr<table::WorkArea> MakeTable(const QString& path, const table::Structure& fields,
                                           const std::vector<table::Tag>& tags,
                                           const std::vector<std::vector<Value>>& records) {
    Must(table::Create(path, fields));
    auto area = Must(table::WorkArea::Open(path, {.share = sys::Share::Exclusive}));
    Must(area->CreateTags(tags));
    for (const std::vector<Value>& record : records) {
        Must(area->Append());
        for (int field = 0; field < std::ssize(record); ++field)
            Must(area->Put(field + 1, record[field]));
    }
    return area;
}

report::FilledLine LineOf(const QString& text) {
    return {.cells = {{text, text, 1, Qt::AlignLeft, true, false}}};
}

} // namespace

Shop::Shop() {
    const auto may = [](int day) { return Date(2025, 5, day); };
    MakeTable(Path("SALE.DBF"),
              {{"ID", kNumber, 5}, {"DAY", kDate, 8}, {"CLERK", kNumber, 3}, {"NOTE", kText, 20}},
              {{"ID", "ID"}, {"DAY", "DAY"}, {"LATEST", "DToS(DAY)", "", true}},
              {{1, may(1), 1, "=cash"}, {3, may(3), 2}, {2, may(2), 9}, {4, may(4), 1}});
    MakeTable(Path("CLERK.DBF"), {{"ID", kNumber, 3}, {"NAME", kText, 10}}, {{"ID", "ID"}},
              {{1, "Ani"}, {2, "Budi"}});
    const auto lines = MakeTable(
        Path("LINE.DBF"), {{"SALE", kNumber, 5}, {"ITEM", kText, 10}, {"AMOUNT", kNumber, 12, 2}},
        {{"SALE", "SALE"}},
        {{1, "tea", 1000.50_d}, {3, "tea", 4}, {1, "rice", 20.25_d}, {2, "rice", 300}, {2, "salt", 7}});
    Must(lines->Delete());
}

report::Job Shop::JobOf(const QByteArray& members) const {
    return Must(report::Job::Open(Write("test.rp3", '{' + members + '}')));
}

QStringList TextOf(const std::vector<report::FilledLine>& lines) {
    QStringList texts;
    for (const report::FilledLine& line : lines) {
        QStringList cells;
        for (const report::FilledCell& cell : line.cells)
            cells.append(cell.text);
        texts.append(cells.join('|'));
    }
    return texts;
}

report::Content NumberedRows(int count) {
    report::Content content{
        .pageHeader = {LineOf("Heading")},
        .pageFooter = {LineOf(QString("Page %1/%2").arg(report::kPageMark).arg(report::kPageCountMark))}};
    for (int row = 1; row <= count; ++row)
        content.body.push_back(LineOf("row " + QString::number(row)));
    return content;
}
