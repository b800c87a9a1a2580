#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

#include "data/area.h"

// The before-image of a change to a saved sale. It lies in the data folder, beside the tables, from before
// the change's first write until the change is on the disk; a start that finds it puts the sale back as it
// was. The format is in docs/file-formats.md.

/// One record as it was: the bytes of each of its fields, in order, and its delete flag.
struct RecordImage {
    bool isLine = false; ///< of M_TRANEX, else of M_TRANSA
    table::RecNo record = 0;
    bool deleted = false;
    QByteArray fields;

    bool operator==(const RecordImage&) const = default;
};

struct ChangeJournal {
    qint64 id = 0; ///< of the sale
    /// M_TRANEX's last record before the change: lines of the sale after it were added by the change.
    table::RecNo linesBefore = 0;
    std::vector<RecordImage> images;

    bool operator==(const ChangeJournal&) const = default;
};

/// Ends with a checksum of all before it.
QByteArray EncodeJournal(const ChangeJournal& journal);
/// None when the bytes are cut short, garbled or no journal's.
std::optional<ChangeJournal> DecodeJournal(const QByteArray& bytes);

/// The current record of the area.
RecordImage ImageOf(const Area& area, bool is_line);
/// Whether the image has the size of the table's records: a journal of other books may not.
bool ImageFits(const Area& area, const RecordImage& image);
/// Writes an image that fits into the area's current record, which the caller has locked; the caller commits.
void PutImage(const Area& area, const RecordImage& image);

/// Where the journal of the sale with that ID lies, and the mask of all journals.
QString JournalPath(qint64 id);
QString JournalMask();
