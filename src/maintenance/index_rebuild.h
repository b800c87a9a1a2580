#pragma once

#include "data/area.h"
#include "data/index_definitions.h"
#include "data/progress_view.h"

class QObject;

/// Shares the index files of a rebuild out among the computers, through the table "FILEIDX.VLD". It has a
/// record for each file, which its builder holds locked, and it exists only while a rebuild is under way.
class IndexCoordination {
public:
    static inline const QString kFileName = "FILEIDX.VLD";

    /// `owner` owns the boxes. Every failure ends the program, but for another computer's lock or latch,
    /// which asks whether to wait again (WaitForRLockOrAsk, TryPastOthersLatch, VOCommitDB).
    explicit IndexCoordination(QObject* owner) : owner_(owner) {}

    /// Whether there is such a table; it is then open.
    bool ProsesPreOk();
    /// Whether the file is still to be built, and by nobody else at this moment. False too where the user
    /// would not wait for another computer's latch: the file is skipped.
    bool ProsesCheck(const IndexFile& file);
    /// With `begin` it takes the file; without, it notes the outcome and lets go of it. False when the user
    /// would not wait again for another computer: the file is not taken, or its outcome not noted, and it
    /// is let go of all the same.
    bool ProsesUpdate(const IndexFile& file, bool begin, bool created);

    /// Makes the table, unless another computer has. False when the user would not wait for another
    /// computer's latch, or an append fails (told): the table made here is taken away again, and nothing is
    /// to be built.
    bool ProsesAnnounce(const std::vector<IndexFile>& files);
    void ProsesLeave();
    /// Deletes the table. While another computer still works from it, this one must not go on.
    void ProsesEnd();

    /// Where the table lies. Empty: this computer works alone.
    QString cShareFolder;

private:
    QString TablePath() const;
    /// Whether the file has its record, the table standing on it; the refusal where the user would not wait
    /// for another computer's latch.
    Result<bool> Locate(const IndexFile& file);

    QObject* owner_;
};

class IndexView : public ProgressView {
public:
    virtual void ShowRecordCount(table::RecNo /*count*/) {}
    virtual void ShowTag(const QString& /*text*/) {}
};

enum class IndexOutcome { Built, Failed, ReimportFailed };

inline constexpr table::RecNo kMostRecordsInPlace = 500'000'000;

/// Builds the index file afresh, with its table open exclusively, and leaves the table closed. A failure
/// shows a box and leaves no index file. A table of more than `most_in_place` records is copied into a new
/// file on the way, without its unfinished records; the old file stays as ".B01", ".B02" or ".B03".
IndexOutcome RebuildIndexFile(const IndexFile& file, QObject* owner, IndexView& view,
                              table::RecNo most_in_place = kMostRecordsInPlace);

/// Creates an empty table with the area's fields, except those named.
bool VOCopyStruct2File(const Area& area, QObject* owner, const QString& file,
                       const QStringList& exclude = {});
