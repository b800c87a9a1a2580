#include "data/table_definition.h"

#include "data/table_structure.h"
#include "foundation/boxes.h"
#include "foundation/call_stack.h"
#include "foundation/quit.h"

namespace {

bool IsBlank(const QString& name) {
    return name.trimmed().isEmpty();
}

} // namespace

bool InitDBTable::AddFieldChangeName(const QString& source, const QString& target, bool report_missing) {
    if (!IsBlank(source) && !IsBlank(target))
        fields_change_name_.push_back({source, target, report_missing});
    return true;
}

bool InitDBTable::AddFieldFillWith(const QString& field, const Value& value) {
    return value.IsEmpty() || AddFieldFillWith(field, FillMethod([value] { return value; }));
}

bool InitDBTable::AddFieldFillWith(const QString& field, FillMethod method) {
    if (!IsBlank(field) && method)
        fields_fill_with_.push_back({field, std::move(method)});
    return true;
}

bool InitDBTable::AddFieldFillForce(const QString& field, FillMethod method) {
    if (!IsBlank(field) && method)
        fields_fill_force_.push_back({field, std::move(method)});
    return true;
}

int InitDBTable::GetFieldLen(const QString& field) const {
    if (const table::Field* found = FindField(table_struct_, field))
        return found->length;
    BoxError(nullptr, "Invalid field request: " + field + CallStack());
    VOQuit();
}

table::Structure InitDBTable::GetFileStruct(const QStringList& fields, const QStringList& new_names) const {
    return PickFields(table_struct_, fields, new_names, nullptr, "InitDBTable:GetFileStruct",
                      "\r\n" + file_name_);
}

int InitDBGetFieldLen(const InitDBTable& definition, const QString& field) {
    return definition.GetFieldLen(field);
}

table::Structure InitDBGetFileStruct(const InitDBTable& definition, const QStringList& fields,
                                     const QStringList& new_names) {
    return definition.GetFileStruct(fields, new_names);
}
