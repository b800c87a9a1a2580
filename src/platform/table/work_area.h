#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "platform/runtime/expression.h"
#include "platform/runtime/result.h"
#include "platform/runtime/value.h"
#include "platform/system/file_system.h"
#include "platform/table/structure.h"

namespace table {

/// Records count from 1. The number after the last is the end of file, which reads blank.
using RecNo = int;

struct OpenOptions {
    sys::Share share = sys::Share::Shared;
    bool readOnly = false;
};

struct SeekOptions {
    bool soft = false; ///< when no key matches, stop on the next one rather than at the end of file
    bool last = false; ///< the last of the matching keys rather than the first
};

/// Called after every `interval` records of a long job, with the record reached. Never when that is 0.
struct Progress {
    std::function<void(RecNo)> step;
    int interval = 0;

    void Reached(RecNo record) const {
        if (step && interval > 0 && record % interval == 0)
            step(record);
    }
};

/// Whether moves and seeks pass over deleted records, in all work areas. On from the start.
void SetHideDeleted(bool hide);
bool HidesDeleted();

/// Creates an empty table, and its memo file if it needs one, in the place of any there. The old
/// table's index file goes with it.
Status Create(const QString& path, const Structure& structure);

/// What a table's header says of its size.
struct Dimensions {
    qint64 records;
    int headerLength, recordLength;
};

/// The most records that one append writes. A stop may leave so many beyond the header's count, never more:
/// a table that holds more is damaged.
inline constexpr qint64 kLargestAppend = 256;

/// Checks nothing, so it serves for a table too damaged to open. InUse while the table is open.
Result<Dimensions> ReadDimensions(const QString& path);
/// The same of a table's first bytes, whatever holds them; none when they are too few or no table's.
std::optional<Dimensions> DimensionsOfStart(QByteArrayView start);

/// An open table with a position in it. One file may be open in many, in any number of processes.
///
/// Puts stay in the record buffer until a move, an unlock or a commit; then others see them. Only
/// Commit promises that they survive a power cut. In a shared table a put needs the record's lock.
/// Fields and tags are named without regard to case; their positions count from 1.
class WorkArea {
public:
    /// Opens the index file of the same base name too, if there is one; its first tag then controls.
    /// The position is the top. An empty alias means the file's base name.
    static Result<std::unique_ptr<WorkArea>> Open(const QString& path, OpenOptions options = {},
                                                  const QString& alias = {});
    /// Writes the record buffer if it can, and releases the locks.
    ~WorkArea();

    const QString& Alias() const;
    const QString& Path() const;
    bool IsShared() const;
    bool IsReadOnly() const;
    int HeaderLength() const;
    int RecordLength() const;

    // Fields

    const Structure& Fields() const;
    /// 0 when there is no such field.
    int FieldPos(QStringView name) const;
    /// A character field comes padded to its length.
    Result<Value> Get(int position) const;
    Result<Value> Get(QStringView name) const;
    /// A number is rounded to the field's decimals and a text is cut to its length. A number too wide,
    /// a character outside the code page and a value of another type are Invalid and change nothing.
    Status Put(int position, const Value& value);
    Status Put(QStringView name, const Value& value);
    /// A field's bytes, unconverted and unchecked. A number, date or logic takes only all of its bytes.
    QByteArray GetBytes(int position) const;
    /// The bytes of all the fields, in their order: each one's GetBytes, end to end.
    QByteArray GetAllBytes() const;
    Status PutBytes(int position, QByteArrayView bytes);
    /// Compiles an expression over this area's current record. It must not outlive the area.
    Result<Expression> Compile(QStringView text) const;

    // Position

    RecNo Record() const;
    /// Counts what others have appended, too.
    Result<RecNo> LastRecord() const;
    /// The count as this area last read it, without reading again, which could wait for another holder.
    RecNo LastRecordSeen() const;
    bool Eof() const;
    /// Set by a skip that tried to pass the top, and in an order without records.
    bool Bof() const;
    Status GoTop();
    Status GoBottom();
    /// Any number outside the table is the end of file.
    Status GoTo(RecNo record);
    /// Skip(0) writes the record buffer and reads the record again.
    Status Skip(int count = 1);
    /// A text matches every key that begins with it. Found tells the outcome.
    Status Seek(const Value& key, SeekOptions options = {});
    /// Moves on from the current record, which counts, to the first that matches. Found tells the outcome.
    Status Locate(const std::function<bool()>& matches);
    bool Found() const;
    void SetFound(bool found);

    // Orders

    std::vector<Tag> Tags() const;
    /// Empty while no index file is open.
    QString IndexPath() const;
    /// Adds the tags of another index file after those already open.
    Status AddIndex(const QString& path);
    /// 0 is the natural order. The position stays. Missing when there is no such tag.
    Status SetOrder(int position);
    Status SetOrder(QStringView tag);
    int Order() const;
    /// Empty in the natural order.
    QString OrderName() const;
    /// The current record's key in the controlling order; nil in the natural order.
    Result<Value> KeyValue() const;
    /// The keys of the controlling order; the records, in the natural order.
    Result<int> KeyCount();
    /// The current record's place among them, from 1; 0 when it has none.
    Result<int> KeyPosition();
    /// Builds the tags and adds them to the index file (by default the table's own), each in the place
    /// of any of its name. The last one then controls, and the position is the top.
    Status CreateTags(std::span<const Tag> tags, const Progress& progress = {},
                      const QString& indexPath = {});

    // Changes

    /// Adds a blank record, locks it and moves to it. Other locks are kept.
    Status Append();
    bool IsDeleted() const;
    Status Delete();
    Status Recall();
    /// Appends the records of `source` that `accept` lets through, matching fields by name.
    Status AppendFrom(WorkArea& source, const std::function<bool()>& accept = {});
    /// When this succeeds, every change made through this area is on the disk.
    Status Commit();
    /// Forgets the puts that the record buffer has not written, so that a refused write leaves nothing to
    /// write and the record's lock can be let go. The buffer reads as it was put until the next move or
    /// lock reads the record again.
    void DropChanges();
    /// Removes the deleted records, or all. Both need the table open exclusively.
    Status Pack(const Progress& progress = {});
    Status Zap();

    // Locks

    /// Locks the current record and reads it again. InUse when another area holds it; never waits.
    Status LockRecord();
    Status LockFile();
    Status Unlock(RecNo record);
    Status UnlockAll();
    /// Whether this area holds the record's own lock.
    bool IsLocked(RecNo record) const;
    /// Also true of a table open exclusively.
    bool IsFileLocked() const;
    std::vector<RecNo> LockedRecords() const;
    /// The table's file, for locks of the caller's own past those of its records, which go with it when the
    /// area closes. Only a shared area's.
    sys::File& SharedFile();
    /// Runs `closing` once, while the file is still open, when the area closes: the owner of such a lock can
    /// keep it on a file of its own. Empty gives the watch up.
    void WatchClose(std::function<void()> closing);

private:
    class State;
    explicit WorkArea(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

} // namespace table
