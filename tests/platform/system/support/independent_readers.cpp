#include "tests/platform/system/support/independent_readers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/runtime/code_page.h"
#include "platform/runtime/text.h"
#include "platform/system/files.h"
#include "tests/platform/system/support/run_program.h"

namespace {

constexpr char kDbfreadScript[] = R"(
import datetime, json, sys
import dbfread

class ExactNumbers(dbfread.FieldParser):
    def parseN(self, field, data):
        super().parseN(field, data)  # refuses what is no number
        return data.decode().strip()

def text(value):
    if isinstance(value, bool):
        return 'T' if value else 'F'
    if isinstance(value, datetime.date):
        return value.isoformat().replace('-', '')
    return '' if value is None else value

def rows(records):
    return [{name: text(value) for name, value in record.items()} for record in records]

table = dbfread.DBF(sys.argv[1], encoding='cp850', parserclass=ExactNumbers)
json.dump({'fields': [f'{f.name} {f.type} {f.length} {f.decimal_count}' for f in table.fields],
           'records': rows(table.records), 'deleted': rows(table.deleted)}, sys.stdout)
)";

std::vector<DbfRecord> RecordsOf(const QJsonValue& rows) {
    std::vector<DbfRecord> records;
    for (const QJsonValue& row : rows.toArray()) {
        DbfRecord& record = records.emplace_back();
        const QJsonObject values = row.toObject();
        for (auto value = values.begin(); value != values.end(); ++value)
            record.insert(value.key(), value->toString());
    }
    return records;
}

QStringList IndexDump(const QStringList& arguments) {
    return cp850::Decode(OutputOf("index_dump", arguments)).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

QStringList DbfContent::Column(const QString& field) const {
    QStringList column;
    for (const DbfRecord& record : records)
        column << record.value(field, "<no such field>");
    return column;
}

DbfContent ReadWithDbfread(const QString& path) {
    const auto table =
        QJsonDocument::fromJson(OutputOf("/usr/bin/python3", {"-c", kDbfreadScript, sys::Resolve(path)}));
    return {table["fields"].toVariant().toStringList(), RecordsOf(table["records"]),
            RecordsOf(table["deleted"])};
}

QStringList TagsWithIndexDump(const QString& path) {
    QStringList tags = IndexDump({"--type=char", sys::Resolve(path)});
    std::ranges::transform(tags, tags.begin(), RTrim);
    tags.sort();
    return tags;
}

std::vector<IndexEntry> ReadWithIndexDump(const QString& path, const QString& tag, IndexKeyType type) {
    const QString type_option = type == IndexKeyType::Text ? "--type=char" : "--type=num";
    std::vector<IndexEntry> entries;
    for (const QString& line : IndexDump({type_option, sys::Resolve(path), tag})) {
        const qsizetype gap = line.lastIndexOf(u' ');
        entries.push_back({RTrim(line.left(gap)), line.mid(gap + 1).toInt()});
    }
    return entries;
}
