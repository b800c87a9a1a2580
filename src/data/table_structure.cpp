#include "data/table_structure.h"

#include <array>

#include "foundation/boxes.h"
#include "foundation/call_stack.h"
#include "foundation/error_handler.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "foundation/language.h"
#include "foundation/quit.h"
#include "platform/runtime/text.h"
#include "platform/system/files.h"
#include "platform/table/record_layout.h"

namespace {

using table::FieldType;

constexpr int kMaxNameLength = 10;
constexpr int kMaxTextLength = 2000;
constexpr int kMaxNumberLength = 19;
constexpr int kMaxDecimals = 15;
constexpr int kDateLength = 8;
constexpr qint64 kHeaderMarkOffset = 24;

/// Nothing for a type that does not exist.
std::optional<bool> HasValidLength(const table::Field& field) {
    switch (field.type) {
        case FieldType::Character: return field.length > 0 && field.length <= kMaxTextLength;
        case FieldType::Number: return field.length > 0 && field.length <= kMaxNumberLength;
        case FieldType::Date: return field.length == kDateLength;
        case FieldType::Logic: return field.length == 1;
        case FieldType::Memo: return true;
    }
    return {};
}

/// The end of the message about the first fault; empty when there is none.
QString FaultOf(const table::Structure& structure) {
    if (structure.empty())
        return " Invalid Structure Info [Empty Structure]";
    QStringList names;
    for (const table::Field& field : structure) {
        if (field.name.trimmed().isEmpty() || field.name.size() > kMaxNameLength)
            return " Invalid Field Name '" + field.name + "'";
        const QString head = "[Field: " + field.name + "] ";
        const QString type(QLatin1Char(char(field.type)));
        const std::optional<bool> valid_length = HasValidLength(field);
        if (!valid_length)
            return head + "Invalid FIELD Type '" + type + "'";
        if (!*valid_length)
            return head + QString("[Type: %1] Invalid FIELD Length '%2'").arg(type).arg(field.length);
        if (field.decimals > (field.type == FieldType::Number ? kMaxDecimals : 0))
            return head + QString("[Type: %1] Invalid Field Decimal '%2'").arg(type).arg(field.decimals);
        if (names.contains(field.name))
            return " Duplicate Field Name '" + field.name + "'";
        names << field.name;
    }
    return {};
}

bool IsValidTableName(const QString& file) {
    const QString name = sys::FileNameOf(file);
    // Character 255 is the no-break space in the tables' code page, and "ÿ" in Latin-1.
    const auto is_forbidden = [](QChar c) {
        return c.isNull() || c == u' ' || c == QChar::Nbsp || c == u'ÿ';
    };
    return !name.isEmpty() && std::ranges::none_of(name, is_forbidden) &&
           (name == file || sys::StartsWithDrive(file));
}

bool CreationFailed(QObject* owner, const QString& step, const QString& file, const QString& reason) {
    BoxError(owner, "[VOCreate:" + step + "] Failed creating file : " + sys::Shown(file) +
                        " !\r\nDOS Error: " + reason);
    return false;
}

bool FileRefused(QObject* owner, const QString& file) {
    BoxError(owner, Tr("Gagal membuka file: ", "Error opening file: ") + sys::Shown(file) + " !");
    return false;
}

Status ReadMark(const QString& path, std::span<char> mark) {
    const auto file = sys::Disk().Open(path, {});
    VU_TRY(file);
    VU_TRY((*file)->Read(kHeaderMarkOffset, mark));
    return {};
}

Status WriteMark(const QString& path, std::span<const char> mark) {
    const auto file = sys::Disk().Open(path, {sys::Access::ReadWrite, sys::Share::Exclusive});
    VU_TRY(file);
    VU_TRY((*file)->Write(kHeaderMarkOffset, QByteArrayView(mark.data(), qsizetype(mark.size()))));
    return (*file)->Sync();
}

void CopyField(const Area& area, const Area& source, const FieldPair& pair) {
    const Result<Value> value = source->Get(pair.source);
    if (!value)
        RaiseError(value.Error(), "FieldGet", &*source);
    if (const Status put = area->Put(pair.target, *value); !put)
        RaiseError(put.Error(), "FieldPut", &*area);
}

} // namespace

bool VOCreate(QObject* owner, const QString& file, const table::Structure& structure) {
    VOValidDBStruct(owner, sys::FileNameOf(file), structure);
    if (!IsValidTableName(file)) {
        BoxError(owner, "[VOCreate] Invalid File Name : " + sys::Shown(file) + " !");
        return false;
    }
    // The engine is stricter: to it, names that differ only in case are one.
    if (const auto layout = table::RecordLayout::Of(structure); !layout)
        return CreationFailed(owner, "lRetCode", file, layout.Error().text);
    const QString path = Ret_Dir(file);
    for (const QString& old : {path, sys::WithExtension(path, ".FPT"), sys::WithExtension(path, ".CDX")}) {
        if (!VOFErase(owner, old))
            return false;
    }
    if (const Status created = table::Create(path, structure); !created)
        return CreationFailed(owner, "lRetCode", file, created.Error().text);
    if (const auto info = sys::Disk().Info(path); !info)
        return CreationFailed(owner, "VOFile", file, info.Error().text);
    return true;
}

bool VOValidDBStruct(QObject* owner, const QString& name, const table::Structure& structure) {
    const QString fault = FaultOf(structure);
    if (fault.isEmpty())
        return true;
    BoxError(owner, "[" + name + "]" + fault + " !" + CallStack(2));
    VOQuit();
}

table::Structure VORetStruct(const Area& area, QObject* owner, const QStringList& fields,
                             const QStringList& new_names) {
    return PickFields(area->Fields(), fields, new_names, owner, "VORetStruct");
}

const table::Field* FindField(const table::Structure& structure, const QString& name) {
    const auto found = std::ranges::find_if(structure, [&](const table::Field& field) {
        return field.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == structure.end() ? nullptr : &*found;
}

table::Structure PickFields(const table::Structure& structure, const QStringList& fields,
                            const QStringList& new_names, QObject* owner, const QString& caller,
                            const QString& detail) {
    table::Structure picked;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const table::Field* field = FindField(structure, fields[i]);
        if (!field)
            continue;
        const QString new_name = new_names.size() == fields.size() ? AllTrim(new_names[i]) : QString();
        if (new_name.size() > kMaxNameLength) {
            BoxError(owner, "[" + caller + "] Fieldname invalid, length more than 10 characters (" +
                                new_name + ") !" + detail + CallStack(2));
            VOQuit();
        }
        picked.push_back(*field);
        if (!new_name.isEmpty())
            picked.back().name = new_name;
    }
    return picked;
}

bool VOCopyMarkHeader(QObject* owner, const QString& old_file, const QString& new_file) {
    std::array<char, 4> mark = {};
    if (!ReadMark(old_file, mark))
        return FileRefused(owner, old_file);
    if (!WriteMark(new_file, mark))
        return FileRefused(owner, new_file);
    return true;
}

bool VOFieldGetPutEx2(const Area& area, const Area& source, const std::vector<FieldPair>& pairs) {
    for (const FieldPair& pair : pairs)
        CopyField(area, source, pair);
    return true;
}

bool VOFieldGetPutEx2(const Area& area, const Area& source, const table::Structure& fields) {
    for (const table::Field& field : fields)
        CopyField(area, source, {field.name, field.name});
    return true;
}

bool VODelete(const Area& area, QObject* owner, bool retry) {
    while (!area->Delete()) {
        BoxError(owner,
                 QString("System failed delete rec# %1 (%2.DBF) !").arg(area->Record()).arg(area.Alias()));
        if (!retry)
            return false;
    }
    return true;
}
