#include "bench/support/sqlite_books.h"

#include <QFile>
#include <QRegularExpression>

#include "bench/support/measure.h"
#include "data/index_definitions.h"
#include "platform/runtime/text.h"
#include "platform/table/work_area.h"

namespace {

const QString kFile = "books.sqlite";

/// A tag's key or condition in SQL: "DToS(TANGGAL)+PUKUL" is the columns "TANGGAL, PUKUL".
QString Translated(QString text, const QString& first_field) {
    static const std::pair<QRegularExpression, QString> rules[] = {
        {QRegularExpression(R"((?:DToS|PadL|Left)\((\w+)[^)]*\))"), "\\1"},
        {QRegularExpression(R"(\+)"), ", "},
        {QRegularExpression(R"(!Empty\((\w+)\))"), "\\1 <> ''"},
        {QRegularExpression(R"(==CToD\(''\))"), " IS NULL"},
        {QRegularExpression(R"(\.and\.)"), "AND"},
    };
    text.replace("!Empty(FIELDGET(1))", first_field + " <> 0");
    for (const auto& [pattern, sql] : rules)
        text.replace(pattern, sql);
    return text;
}

void Bind(sqlite3_stmt* statement, int position, const Value& value) {
    if (value.IsEmpty()) {
        sqlite3_bind_null(statement, position);
    } else if (value.IsDate() || value.IsText()) {
        const QString text = value.IsDate() ? value.AsDate().ToSortable() : RTrim(value.AsText());
        sqlite3_bind_text(statement, position, qPrintable(text), -1, SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_int64(statement, position, value.IsNumber() ? qint64(value.AsNumber().Unscaled()) : 1);
    }
}

} // namespace

SqliteBooks::SqliteBooks() {
    const bool is_new = !QFile::exists(kFile);
    sqlite3* opened = nullptr;
    const int code = sqlite3_open(qPrintable(kFile), &opened);
    database_.reset(opened);
    Check(code);
    Run("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL");
    if (!is_new)
        return;
    for (const QString& alias : Indexes_Files())
        Copy(alias);
    BuildIndexes(Indexes_Files());
}

void SqliteBooks::Copy(const Area& table) {
    const auto opened = table::WorkArea::Open(TablePath(kFiveYears, table), {.readOnly = true});
    Require(opened);
    table::WorkArea& area = **opened;
    QStringList columns;
    Record record;
    for (const table::Field& field : area.Fields()) {
        columns << field.name + (field.type == table::FieldType::Number ? " INTEGER" : " TEXT");
        record.emplace_back(field.name, Value());
    }
    Run(QString("BEGIN; CREATE TABLE %1(%2)").arg(table.Alias(), columns.join(u',')));
    Require(area.SetOrder(0));
    for (Require(area.GoTop()); !area.Eof(); Require(area.Skip())) {
        for (int position = 1; auto& [name, value] : record)
            value = *area.Get(position++);
        Insert(table, record);
    }
    Run("COMMIT");
}

void SqliteBooks::Insert(const Area& table, const Record& record) {
    QStringList names;
    for (const auto& [name, value] : record)
        names << name;
    const QString sql = "INSERT INTO " + table.Alias() + "(" + names.join(u',') + ") VALUES(?";
    auto known = inserts_.find(sql);
    if (known == inserts_.end())
        known = inserts_.emplace(sql, Prepare(sql + QString(",?").repeated(names.size() - 1) + ")")).first;

    sqlite3_stmt* statement = known->second.get();
    for (int position = 1; const auto& [name, value] : record)
        Bind(statement, position++, value);
    sqlite3_step(statement);
    Check(sqlite3_reset(statement));
}

void SqliteBooks::BuildIndexes(const QStringList& aliases) {
    Run("BEGIN");
    for (const QString& alias : aliases) {
        const QString first_field = sqlite3_column_name(Prepare("SELECT * FROM " + alias).get(), 0);
        for (const IndexOrder& order : DBIndex::For(alias)) {
            Run(QString("CREATE INDEX %1_%2 ON %1(%3) WHERE %4")
                    .arg(alias, order.cOrder, Translated(order.cKey, first_field),
                         Translated(order.cFor, first_field)));
        }
    }
    Run("COMMIT");
}

void SqliteBooks::DropIndexes(const QStringList& aliases) {
    for (const QString& alias : aliases) {
        for (const IndexOrder& order : DBIndex::For(alias))
            Run(QString("DROP INDEX %1_%2").arg(alias, order.cOrder));
    }
}

void SqliteBooks::Run(const QString& sql) {
    Check(sqlite3_exec(database_.get(), qPrintable(sql), nullptr, nullptr, nullptr));
}

SqliteBooks::Statement SqliteBooks::Prepare(const QString& sql) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(database_.get(), qPrintable(sql), -1, &statement, nullptr));
    return {statement, sqlite3_finalize};
}

void SqliteBooks::Check(int code) const {
    if (code != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(database_.get()));
}
