#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/table/work_area.h"

class QObject;

// The repair reads a table as bytes, for it may be too damaged to open. Its tests are loose on purpose:
// they drop garbage, never a record that someone may have meant.

/// What the first 32 bytes of a table say.
struct RawHeader {
    QString sign; ///< empty for an unknown signature
    QString lastUpdate;
    QString language;
    table::Dimensions size;

    static RawHeader Of(const QByteArray& bytes);
};

struct RawField {
    QString name;
    char type;
    int length, decimals;
};

struct BadRecord {
    qint64 record;
    QString message;
};

struct TableFindings {
    QString status;
    bool isError = true;
    /// The clean copy is complete, and should take the table's place.
    bool needsSwap = false;
    std::optional<RawHeader> header;
    std::vector<RawField> fields;
    std::vector<BadRecord> badRecords;
};

/// Told of each record before it is read; false cancels.
using RepairProgress = std::function<bool(qint64 record, qint64 count)>;

/// The table's size as the engine sees it; zeros when it cannot tell. While the table is in use, the user
/// is asked to try again or to end.
table::Dimensions DriverDimensions(const QString& path);

/// Writes the records that pass into a clean copy, ".NEW", beside the table, which is only read, and keeps it
/// only when it should take the table's place. Of a sales table, puts back every stopped change of a sale
/// first, and is refused while one remains; unless a sales table is too damaged to open, when the swap puts
/// them back. Refused before all that, with a box, while anything but a plain file stands under ".NEW" or
/// ".OLD" (a folder, a link, a FIFO): nothing is read or written through it. Where another program holds an
/// earlier clean copy, asks whether to try again; No writes none.
TableFindings ExamineTable(QObject* owner, const QString& path, const table::Dimensions& driver,
                           const RepairProgress& progress = {});

/// Keeps a copy of the table as ".OLD", erases its index file and renames the clean copy into its place,
/// only over the table as ExamineTable read it. False, after a box, when the copy keeps failing, the table
/// changed since (another computer wrote in it) or is held, the rename fails, something stands in the way
/// as ExamineTable tells or the user will not wait for another program's hold on the index file; the table is
/// then as it was, without the clean copy, but may have lost its index file. Of a sales table, then puts back
/// the stopped changes that the damage kept back, but sets aside those that reach past the first of the
/// `dropped` records.
bool SwapInCleanCopy(QObject* owner, const QString& path, std::span<const BadRecord> dropped = {});

/// ExamineTable and SwapInCleanCopy for one table, every table closed first, with a box that tells how it
/// went and, if it did not, how to bring the table back. The index file is left for the next start to build.
/// A restore is kept out meanwhile; while one runs or stopped elsewhere, a box asks whether to try again, and
/// No repairs nothing.
bool RepairAlone(QObject* owner, const QString& path);

/// The bytes before the first zero.
QByteArray RTrimString(const QByteArray& bytes);
/// Unsigned numbers of up to four bytes, the lowest first.
quint32 VOByte2Value(const QByteArray& bytes);
QByteArray VOValue2Byte(quint32 value, int count);
/// "97,98,99" for "abc".
QString String2Ascii(const QByteArray& bytes);

// Whether a field holds only characters that its type allows.
bool IsValidLogic(const QByteArray& bytes);
bool IsValidNumeric(const QByteArray& bytes);
bool IsValidDate(const QByteArray& bytes);
