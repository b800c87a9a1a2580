#pragma once

#include "data/area.h"
#include "data/table_structure.h"

/// The field's value filled up on the left to the field's length, as a key built with PadL has it.
QString VOFieldPadL(const Area& area, const QString& field, QChar fill);

/// Soft-deletes the current record as the logged-in user, now. The caller holds the lock, and commits.
bool VODeleteMark(const Area& area);

/// Copies these fields from the current record of `source` into that of `area`, which the caller has locked.
bool VOFieldGetPutEx(const Area& area, const Area& source, const table::Structure& fields);

/// VOSeek with the choice of the last record that has the key.
bool VOSeek2(const Area& area, const Value& key, bool soft, bool restore_position, bool last);

/// A position of a work area, captured.
class RecordTable {
public:
    /// Captures the position as it is, or as SeekFailed leaves it.
    explicit RecordTable(Area area, bool seek_failed = false);

    table::RecNo RecordNumber() const { return record_; }
    bool IsBof() const { return bof_; }
    bool IsEof() const { return eof_; }

    /// Captures the position again.
    void LoadRecord();
    /// Moves the area past its last record, and captures that.
    void SeekFailed();
    /// Brings the area back to the captured record, if it has left it.
    void ValidateRecord() const;

private:
    Area area_;
    table::RecNo record_ = 0;
    bool bof_ = false;
    bool eof_ = false;
};

/// Copies the current record of one table into that of another, field by field.
class DBRecCopy {
public:
    /// With `automatic`, pairs the target's fields with those of the same name in the source, except the
    /// `excluded` (in upper case). The `extra` pairs follow, so their values win.
    DBRecCopy(Area source, Area target, const QStringList& excluded = {},
              const std::vector<FieldPair>& extra = {}, bool automatic = true);

    std::vector<FieldPair>& Fields() { return pairs_; }
    /// The caller positions both areas, holds the target's lock, and commits.
    void DoCopy() const;

private:
    Area source_, target_;
    std::vector<FieldPair> pairs_;
};
