#pragma once

#include <QByteArray>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "data/area.h"
#include "foundation/language.h"

class QObject;

/// The title of the boxes about stopped changes.
inline const Bilingual kRecovery = {"Perbaikan", "Recovery"};

// The journal of a change to a saved sale: a header in M_TRANSA and its lines in M_TRANEX. It lies under
// every reader of those tables, as a database keeps its journal, so that whatever reads, clears, packs or
// repairs them can first put back a change that a stop cut short. The before-image lies in the data folder,
// beside the tables, from before the change's first write until the change is on the disk. The format is in
// docs/file-formats.md.

/// The files of the data folder that hold a journal. A restore keeps them with the books they belong to, in
/// its safety backup.
inline const QString kChangeJournals = "CHANGE_*.JNL";
/// The journals that could not be put back, kept for a supervisor. Nothing the program does removes them.
inline const QString kSetAsideJournals = "CHANGE_*.BAD";
/// A journal while an earlier build wrote it, before it took its name whole. Nothing reads them; the put-back
/// removes those whose sale nobody is changing.
inline const QString kUnfinishedJournals = "CHANGE_*.TMP";
/// A journal whose change is over, on its way out where a removal may leave the name behind, under a name of
/// its own (CHANGE_<ID>_<random>.DEL) that no other is given. Nothing reads them; the put-back removes those
/// it can.
inline const QString kRetiredJournals = "CHANGE_*.DEL";

/// The largest journal that a sale can need: its header and its most lines, each image with its record's
/// bytes and its own numbers, with room to spare. No file larger is read as a journal, and none larger is
/// written; a backup counts this much room for each journal it copies.
inline constexpr int kMostSaleLines = 10'000;
inline constexpr qint64 kMostHeaderBytes = 4096, kMostLineBytes = 512, kImageOverhead = 16;
inline constexpr qint64 kMaxJournalBytes =
    64 + kMostHeaderBytes + kImageOverhead + kMostSaleLines * (kMostLineBytes + kImageOverhead);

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

/// Where the journal of the sale with that ID lies, and the mask of all journals.
QString JournalPath(qint64 id);
QString JournalMask();
/// The sale in the name of a live journal ("CHANGE_12.JNL" gives 12), with or without its folder; 0 for none,
/// and for any name that JournalPath does not give (an ID that overflows, "+12", "012").
qint64 SaleOfJournal(const QString& name);

/// Runs `change`, which writes the current header of the sale `id`, its stored lines at `lines` (each locked
/// by the caller, as the header is) and those that `append` appended, and commits, so that it is whole or
/// absent: the before-image reaches the disk before the first write and leaves it after the last. It is
/// written under the journal's name, made new, and synced whole before the first write, so that one that
/// fails its checksum was never acted on; once the change is over its name goes, first by a rename where the
/// file layer says a removal may leave it, so that no reader can ever take it for a stopped change. The
/// change is durable once this returns true. False, after a box and with nothing written, when the journal
/// cannot be written, or when a journal of the sale is there already: that stopped change is put back first.
/// Where the journal cannot be retired at the end (another program holds it), the change is marked finished
/// beside it (CHANGE_<ID>_FIN.JNL, which travels with the journals into every backup), so that no reader puts
/// it back; where neither can be done the change is given up: the sale is put back as it was before, a box
/// says so once the hold has ended, and this returns false.
///
/// `append`, where the change adds lines, appends their records first, once the journal is on the disk, so
/// that a stop at any point leaves them to the put-back. False, where another computer keeps an append out
/// and after it has deleted those it appended: then nothing of the change is written, the journal goes, and
/// this returns false without a box, for the caller to ask once the hold has ended.
bool ChangeWhole(QObject* owner, qint64 id, std::span<const table::RecNo> lines,
                 const std::function<void()>& change, const std::function<bool()>& append = {});

/// Puts back every change of a saved sale that the program or the power stopped, and tells the user which.
/// False, after a box that names the sale, while a journal remains that cannot be put back (another computer
/// holds its sale). The tables must be open.
///
/// A journal that fails its checksum was cut short before its change began: it is removed without a word
/// once nobody holds its sale, and so are unfinished journals. One that cannot be read, is a link or is not
/// of these books' sale (each image must carry the sale's ID and be written back onto a record of that sale)
/// is not applied: it is set aside as CHANGE_<ID>.BAD, or CHANGE_<ID>_<n>.BAD, never over one that is there,
/// for a supervisor, and one box names the sales to check; so is a file that is no plain file (a folder, a
/// pipe) or larger than kMaxJournalBytes. A journal that another program holds is waited for and then asked
/// about. A journal marked finished is retired without a word, and a name of no sale is left alone. One whose
/// sale was put back but that cannot be removed is named in a box too, and counts as remaining. `busy` says
/// whether a journal whose sale another computer holds is named in a box: a start leaves it to that computer
/// without a word. Where another computer's latch keeps out the look for a journal's sale, the journal stays
/// for a later look.
enum class BusyJournals { Named, Left };
bool PutBackStoppedChanges(QObject* owner, BusyJournals busy = BusyJournals::Named);

/// Sets aside, with the box that names each sale, every journal in `folder` that reaches a record of M_TRANEX
/// (`lines`)
/// or M_TRANSA at or past `first_moved`: a repair dropped that record and moved each one after it down, so
/// that the journal would be written back onto records that are no longer those it was taken of.
void SetAsideMovedJournals(QObject* owner, const QString& folder, bool lines, table::RecNo first_moved);

/// The same for the sale with that ID alone, whose header the caller holds: whoever wrote its journal has let
/// go of it, so that change was stopped.
void PutBackStoppedChange(QObject* owner, qint64 id);
