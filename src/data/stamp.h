#pragma once

#include "data/records.h"

/// Who did something to a record, and when. Each kind has three fields: the user ID in KIND_OLEH (by),
/// the date in TGL_KIND and the time in JAM_KIND.
struct Stamp {
    static constexpr char kCreated[] = "INPUT", kChanged[] = "UBAH", kDeleted[] = "HAPUS",
                          kLocked[] = "KUNCI";

    QString kind;
    int user;
    Date date;
    QString time;

    /// Into the current record. Without `must_exist`, only those of the fields that the table has.
    void Put(const Area& area, bool must_exist = false) const {
        VOFieldPutEx(area, kind + "_OLEH", user, must_exist);
        VOFieldPutEx(area, "TGL_" + kind, date, must_exist);
        VOFieldPutEx(area, "JAM_" + kind, time, must_exist);
    }
};
