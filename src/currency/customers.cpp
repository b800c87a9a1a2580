#include "currency/customers.h"

#include "currency/records.h"
#include "data/db_server.h"
#include "data/position.h"
#include "data/shared_tables.h"
#include "data/table_access.h"
#include "data/tables.h"
#include "platform/runtime/text.h"

namespace {

constexpr int kRecentRecords = 300;

struct CustomerField {
    const char* name;
    const char* in_header;
    Value::Type type = Value::Type::Text;
};

/// The last two, the origin and the use of the funds, belong to the transaction: M_PELANG lacks them.
constexpr CustomerField kFields[] = {
    {"NAMA", "PEL_NAMA"},         {"ALAMAT", "PEL_ALAMAT"},
    {"ID_NO", "PEL_ID_NO"},       {"ID_EXPIRED", "PEL_ID_EXP", Value::Type::Date},
    {"TMP_LAHIR", "PEL_TMPLHR"},  {"TGL_LAHIR", "PEL_TGLLHR", Value::Type::Date},
    {"KEBANGSAAN", "PEL_BANGSA"}, {"USAHA", "PEL_USAHA"},
    {"TELEPON", "PEL_TELP"},      {"ASAL", "PEL_ASAL"},
    {"TUJUAN", "PEL_TUJUAN"},
};

std::vector<gui::ServerField> ListFields() {
    const InitDB_Transa header;
    std::vector<gui::ServerField> fields;
    for (const CustomerField& field : kFields)
        fields.push_back({field.name, field.type, header.GetFieldLen(field.in_header)});
    fields.push_back({"PELANG_ID", Value::Type::Number, InitDB_Pelang().GetFieldLen("ID")});
    return fields;
}

QStringList StoredFields(const Area& customers) {
    QStringList names;
    for (const CustomerField& field : kFields) {
        if (customers.Has(field.name))
            names << field.name;
    }
    return names;
}

/// Visits, by name, the customers whose names begin so, until `visit` gives false. Another computer's latch
/// that the user answered No to gives the refusal, never fewer customers.
Status ForEachNamed(const Area& customers, const QString& beginning, const QString& if_not,
                    const std::function<bool()>& visit) {
    const PositionGuard guard(customers, "NAMA");
    const QString key = Upper(beginning);
    if (key.isEmpty())
        VU_TRY(GoTopOrAsk(customers, if_not));
    else
        VU_TRY(SeekOrAsk(customers, key, if_not, true));
    while (!customers->Eof() && Upper(VOFieldGet(customers, "NAMA").AsText()).startsWith(key)) {
        if (!visit())
            return {};
        VU_TRY(SkipOrAsk(customers, if_not));
    }
    return {};
}

/// The values of the field in the latest records of that order, from the latest back.
Status CountRecent(const Area& area, const QString& tag, const QString& field, QHash<QString, int>& counts) {
    const PositionGuard guard(area, tag);
    VU_TRY(GoBottomOrAsk(area, kStepNotDone.Text()));
    for (int read = 0; read < kRecentRecords && !area->Eof() && !area->Bof(); ++read) {
        if (const QString word = area.Text(field).trimmed(); !word.isEmpty() && word != kPlaceholderName)
            ++counts[word];
        VU_TRY(SkipOrAsk(area, kStepNotDone.Text(), -1));
    }
    return {};
}

Result<int> SamePerson(const Area& customers, const BASPelanggan& person, const QString& if_not) {
    int id = 0;
    VU_TRY(ForEachNamed(customers, person.FieldGet("NAMA").AsText(), if_not, [&] {
        if (VOFieldGet(customers, "ID_NO") == person.FieldGet("ID_NO"))
            id = customers.Int("ID");
        return id == 0;
    }));
    return id;
}

} // namespace

BASPelanggan::BASPelanggan() : BArrayServer(ListFields()) {}

void BASPelanggan::Reset() {
    Zap();
    Append();
    FieldPut("KEBANGSAAN", "Indonesia");
}

QString BASPelanggan::Name() const {
    return RTrim(FieldGet("NAMA").AsText());
}

void BASPelanggan::CopyFromHeader(const Area& header) {
    Reset();
    for (const CustomerField& field : kFields)
        FieldPut(field.name, VOFieldGet(header, field.in_header));
}

void BASPelanggan::CopyToHeader(const Area& header) const {
    for (const CustomerField& field : kFields)
        VOFieldPut(header, field.in_header, FieldGet(field.name));
}

Result<bool> BASPelanggan::Load(int customer_id) {
    const DBServer& customers = *SharedCustomers();
    const PositionGuard guard(customers, "ID");
    const Result<bool> found = SeekOrAsk(customers, customer_id, kStepNotDone.Text());
    if (!found || !*found)
        return found;
    for (const QString& field : StoredFields(customers))
        FieldPut(field, VOFieldGet(customers, field));
    FieldPut("PELANG_ID", customer_id);
    return true;
}

bool BASPelanggan::Store(QObject* owner) {
    DBServer& customers = *SharedCustomers();
    const PositionGuard guard(customers, "ID");
    const int id = FieldGet("PELANG_ID").AsInt();
    const QString if_not = kNothingSavedYet.Text();
    const Result<int> known = id != 0 ? Result<int>(id) : SamePerson(customers, *this, if_not);
    const Result<bool> found = known ? SeekOrAsk(customers, *known, if_not) : Result<bool>(known.Error());
    if (!found)
        return false;
    const bool is_new = !*found;

    const QStringList fields = StoredFields(customers);
    const auto differs = [&](const QString& field) {
        return VOFieldGet(customers, field) != FieldGet(field);
    };
    const auto fill = [&] {
        if (!customers.TableID(owner, false, Counter::Customer))
            return false;
        for (const QString& field : fields)
            VOFieldPut(customers, field, FieldGet(field));
        return true;
    };
    if ((is_new || std::ranges::any_of(fields, differs)) && !WriteRecord(customers, owner, is_new, fill))
        return false;
    FieldPut("PELANG_ID", customers.Int("ID"));
    return true;
}

Result<std::vector<CustomerMatch>> FindCustomers(const QString& beginning, int skip, int count) {
    const DBServer& customers = *SharedCustomers();
    std::vector<CustomerMatch> matches;
    VU_TRY(ForEachNamed(customers, beginning, kStepNotDone.Text(), [&] {
        const QString name = customers.Text("NAMA");
        if (name != kPlaceholderName && skip-- <= 0)
            matches.push_back({customers.Int("ID"), name, customers.Text("ID_NO"), customers.Text("ALAMAT")});
        return std::ssize(matches) < count;
    }));
    return matches;
}

Result<QStringList> EarlierWords(const QString& field) {
    const DBServer& customers = *SharedCustomers();
    const auto in_list = std::ranges::find(kFields, field, &CustomerField::name);
    QHash<QString, int> counts;
    if (customers.Has(field))
        VU_TRY(CountRecent(customers, "ID", field, counts));
    else if (in_list != std::end(kFields))
        VU_TRY(CountRecent(kTransa, "TANGGAL", in_list->in_header, counts));
    QStringList words = counts.keys();
    std::ranges::sort(words, [&](const QString& a, const QString& b) {
        return counts[a] != counts[b] ? counts[a] > counts[b] : a < b;
    });
    return words;
}
