#pragma once

#include <QStringList>

#include "data/area.h"

class QObject;

/// Creates an empty table in the place of any old one and its memo and index files, and leaves it closed.
/// `file` is a full path, or a bare name in the program folder, without blanks in the name. A failure shows
/// a box; a refused name or structure leaves the old files alone.
bool VOCreate(QObject* owner, const QString& file, const table::Structure& structure);
/// Returns only when the structure is valid. `name` is for the message.
bool VOValidDBStruct(QObject* owner, const QString& name, const table::Structure& structure);

/// Those of `fields` that the table has, each renamed by the entry of `new_names` in its place, unless blank.
table::Structure VORetStruct(const Area& area, QObject* owner, const QStringList& fields,
                             const QStringList& new_names = {});
/// The same for one field. A template only so that {"A", "B"} always means the list above.
template <std::convertible_to<QString> Name>
std::optional<table::Field> VORetStruct(const Area& area, QObject* owner, const Name& field,
                                        const QString& new_name = {}) {
    const table::Structure rows =
        VORetStruct(area, owner, QStringList{QString(field)}, QStringList{new_name});
    return rows.empty() ? std::nullopt : std::optional(rows.front());
}

/// Null when there is no such field. Case does not matter.
const table::Field* FindField(const table::Structure& structure, const QString& name);
/// VORetStruct for any structure. `new_names` counts only when it is as long as `fields`. A name too long
/// ends the program, with a message that begins with `caller` and has `detail` before the call stack.
table::Structure PickFields(const table::Structure& structure, const QStringList& fields,
                            const QStringList& new_names, QObject* owner, const QString& caller,
                            const QString& detail = {});

/// Carries the reserved header bytes 24 to 27 of a table file over to its replacement.
bool VOCopyMarkHeader(QObject* owner, const QString& old_file, const QString& new_file);

struct FieldPair {
    QString source, target;

    bool operator==(const FieldPair&) const = default;
};

/// Copies fields from the current record of `source` into that of `area`, whose lock the caller holds.
bool VOFieldGetPutEx2(const Area& area, const Area& source, const std::vector<FieldPair>& pairs);
/// The same for fields that have one name in both tables.
bool VOFieldGetPutEx2(const Area& area, const Area& source, const table::Structure& fields);

/// Sets the delete flag. A refusal shows a box; with `retry` it is tried until it succeeds.
bool VODelete(const Area& area, QObject* owner = nullptr, bool retry = false);
