#pragma once

#include <QStringList>
#include <functional>

#include "platform/runtime/value.h"
#include "platform/table/structure.h"

class ProgressView;
class QObject;

/// Describes one table: its file, its fields, and how a file of an older structure is carried over.
/// It opens nothing.
class InitDBTable {
public:
    /// Called once for each record copied, while the old one is current under the alias "VQUPDATE".
    using FillMethod = std::function<Value()>;

    /// When the old file lacks `target`, its `source` goes there.
    struct ChangeName {
        QString source, target;
        bool report_missing; ///< an old file without `source` stops the upgrade
    };
    struct Fill {
        QString field;
        FillMethod value;
    };
    /// Another table of the folder, which fill methods read.
    struct ExtraTable {
        QString file, alias;
    };

    virtual ~InitDBTable() = default;

    /// Without a folder.
    const QString& FileName() const { return file_name_; }
    void FileName(const QString& name) { file_name_ = name; }
    const QString& TableAlias() const { return table_alias_; }
    void TableAlias(const QString& alias) { table_alias_ = alias; }
    const table::Structure& TableStruct() const { return table_struct_; }
    void TableStruct(table::Structure structure) { table_struct_ = std::move(structure); }
    /// Whether a missing file is created, rather than being an error.
    bool CreateIfNotExist() const { return create_if_not_exist_; }
    void CreateIfNotExist(bool create) { create_if_not_exist_ = create; }

    const std::vector<ChangeName>& FieldsChangeName() const { return fields_change_name_; }
    /// For fields that the old file lacks.
    const std::vector<Fill>& FieldsFillWith() const { return fields_fill_with_; }
    /// For fields whether or not the old file has them.
    const std::vector<Fill>& FieldsFillForce() const { return fields_fill_force_; }
    std::vector<ExtraTable>& ExtraOpenDB() { return extra_open_db_; }
    const std::vector<ExtraTable>& ExtraOpenDB() const { return extra_open_db_; }

    // A rule with an empty name, value or method is not recorded.
    bool AddFieldChangeName(const QString& source, const QString& target, bool report_missing);
    bool AddFieldFillWith(const QString& field, const Value& value);
    bool AddFieldFillWith(const QString& field, FillMethod method);
    bool AddFieldFillForce(const QString& field, FillMethod method);

    /// A name that the table lacks ends the program.
    int GetFieldLen(const QString& field) const;
    /// Those of `fields` that the table has. `new_names` counts only when it has as many entries.
    table::Structure GetFileStruct(const QStringList& fields, const QStringList& new_names = {}) const;

    /// Writes the first records into the file that was just created empty in `folder`.
    virtual void NewTableRecords(const QString& /*folder*/, QObject* /*owner*/) {}
    /// Called when an upgrade has copied every record, while the new file is open as "MTEMP".
    virtual void ValidateTable(ProgressView& /*progress*/) {}

private:
    QString file_name_, table_alias_;
    table::Structure table_struct_;
    bool create_if_not_exist_ = true;
    std::vector<ChangeName> fields_change_name_;
    std::vector<Fill> fields_fill_with_, fields_fill_force_;
    std::vector<ExtraTable> extra_open_db_;
};

int InitDBGetFieldLen(const InitDBTable& definition, const QString& field);
table::Structure InitDBGetFileStruct(const InitDBTable& definition, const QStringList& fields,
                                     const QStringList& new_names = {});
