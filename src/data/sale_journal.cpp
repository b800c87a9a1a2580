#include "data/sale_journal.h"

#include <QDataStream>
#include <QIODevice>
#include <QRandomGenerator>

#include "data/books_hold.h"
#include "data/locks.h"
#include "data/position.h"
#include "data/records.h"
#include "foundation/boxes.h"
#include "foundation/error_handler.h"
#include "foundation/language.h"
#include "platform/runtime/sha256.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/own_entries.h"

namespace {

constexpr char kMagic[] = "VUJ1";
constexpr int kHashSize = 32;
/// Fixes how the numbers and byte arrays are laid out, whatever Qt reads the file.
constexpr auto kLayout = QDataStream::Qt_6_0;
/// A start on another computer may be reading the journal for a moment: so long is waited for it before the
/// user is asked.
constexpr std::chrono::milliseconds kQuietWait{1000}, kQuietPause{50};
/// A journal set aside takes the extension of kSetAsideJournals, which the mask of live journals does not
/// fit.
const QString kSetAside = kSetAsideJournals.sliced(kSetAsideJournals.lastIndexOf(u'.'));
constexpr int kSetAsideNames = 100;
const QString kRetired = kRetiredJournals.sliced(kRetiredJournals.lastIndexOf(u'.'));
/// What a journal's name ends in, and what the mark of a finished change adds before it.
const QString kLive = kChangeJournals.sliced(kChangeJournals.lastIndexOf(u'.'));
const QString kFinished = "_FIN";
/// So many journals set aside at once are named one by one in the box; the rest are counted.
constexpr int kListedSetAsides = 20;

QByteArray Checksum(QByteArrayView bytes) {
    return Sha256(bytes);
}

} // namespace

QByteArray EncodeJournal(const ChangeJournal& journal) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kLayout);
    out.writeRawData(kMagic, 4);
    out << journal.id << qint32(journal.linesBefore) << quint32(journal.images.size());
    for (const RecordImage& image : journal.images)
        out << image.isLine << qint32(image.record) << image.deleted << image.fields;
    return bytes + Checksum(bytes);
}

std::optional<ChangeJournal> DecodeJournal(const QByteArray& bytes) {
    const QByteArray body = bytes.chopped(std::min<qsizetype>(kHashSize, bytes.size()));
    if (bytes.size() < kHashSize || !body.startsWith(kMagic) || bytes.sliced(body.size()) != Checksum(body))
        return {};
    QDataStream in(body.sliced(4));
    in.setVersion(kLayout);
    ChangeJournal journal;
    qint32 lines_before = 0;
    quint32 count = 0;
    in >> journal.id >> lines_before >> count;
    journal.linesBefore = lines_before;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        RecordImage& image = journal.images.emplace_back();
        qint32 record = 0;
        in >> image.isLine >> record >> image.deleted >> image.fields;
        image.record = record;
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return {};
    return journal;
}

RecordImage ImageOf(const Area& area, bool is_line) {
    const table::WorkArea& table = *area;
    return {.isLine = is_line,
            .record = table.Record(),
            .deleted = table.IsDeleted(),
            .fields = table.GetAllBytes()};
}

QString JournalPath(qint64 id) {
    return sys::JoinPath(sys::FolderOf(kTransa->Path()),
                         QString(kChangeJournals).replace(u'*', QString::number(id)));
}

QString JournalMask() {
    return sys::JoinPath(sys::FolderOf(kTransa->Path()), kChangeJournals);
}

qint64 SaleOfJournal(const QString& name) {
    const QString digits = sys::BaseNameOf(name).mid(kChangeJournals.indexOf(u'*'));
    bool parsed = false;
    const qint64 id = digits.toLongLong(&parsed);
    return parsed && id > 0 && QString::number(id) == digits ? id : 0;
}

namespace {

QString BusyText(qint64 id) {
    return Tr("Transaksi ID: %1 sedang diubah di komputer lain.\n"
              "Tunggu sampai perubahan itu selesai, lalu coba lagi.",
              "Transaction ID: %1 is being changed on another computer.\n"
              "Wait until that change is over, then try again.")
        .arg(id);
}

/// The failure's text, naming its file, and what the user can do about it.
QString Described(const Failure& failure) {
    return WithWhatToDo(NamedFailure(failure), failure);
}

/// Runs `step` and, while the file is in use, again for a moment: a start on another computer may be reading
/// the journal. On Windows the file layer's own wait for another program lies inside each try, so that a
/// hold of another program is waited for once, not once a try.
Status Quietly(const std::function<Status()>& step) {
    return sys::RetryWhileInUse(step, kQuietWait, kQuietPause);
}

/// Returns only once `step` has succeeded: after each bounded wait it asks whether to try again, and No
/// records the failure and ends the program.
void Insist(const QString& operation, const std::function<Status()>& step) {
    for (;;) {
        const Status done = Quietly(step);
        if (done)
            return;
        const QString question = Tr("%1\n\nCoba lagi ?", "%1\n\nTry again ?").arg(Described(done.Error()));
        if (!BoxAsk(nullptr, kRecovery.Text(), question, Reply::Yes))
            RaiseError(done.Error(), operation);
    }
}

/// Whether the read of `path` failed because it is no plain file. Windows opens no folder as a file, and
/// refuses it as access denied; the file layer opens no pipe.
bool IsNoPlainFile(const Failure& failure, const QString& path) {
    if (failure.osCode == EISDIR)
        return true;
    if (failure.kind != Failure::Io)
        return false;
    const auto info = sys::Disk().Info(path);
    return info && ((info->isFolder && !info->isLink) || (info->attributes & sys::kAttrDevice));
}

/// A journal's bytes, read whole: never more than any sale's journal holds, never through a link, and only
/// of a plain file (the file layer opens without waiting, so a pipe hangs nothing).
Result<QByteArray> ReadJournalFile(const QString& path) {
    Result<QByteArray> bytes = sys::ReadFile(path, sys::Links::Refuse, kMaxJournalBytes);
    if (!bytes && IsNoPlainFile(bytes.Error(), path))
        return Failure{Failure::Damaged, "It is no plain file, but a folder, a pipe or a device", path};
    return bytes;
}

void SyncFolderOf(const QString& path) {
    Insist("SyncFolder", [&] { return sys::Disk().SyncFolder(sys::FolderOf(path)); });
}

/// The field of the record that holds its sale's ID.
QString IdField(const RecordImage& image) {
    return image.isLine ? "TRANSA_ID" : "ID";
}

/// The bytes of that field in an image of that table.
QByteArrayView IdBytes(const Area& area, const RecordImage& image) {
    const int position = area->FieldPos(IdField(image));
    qsizetype at = 0;
    for (int i = 0; i < position - 1; ++i)
        at += area->Fields().at(i).length;
    return QByteArrayView(image.fields).sliced(at, area->Fields().at(position - 1).length);
}

/// Whether the image has the size of the table's records and a record that can be its own.
bool ImageFits(const Area& area, const RecordImage& image) {
    qsizetype length = 0;
    for (const table::Field& field : area->Fields())
        length += field.length;
    return image.fields.size() == length && image.record >= 1 && image.record <= RecordCount(area);
}

void PutImage(const Area& area, const RecordImage& image) {
    qsizetype at = 0;
    for (int position = 1; const table::Field& field : area->Fields()) {
        if (const Status put =
                area->PutBytes(position++, QByteArrayView(image.fields).sliced(at, field.length));
            !put)
            RaiseError(put.Error(), "FieldPut", &*area);
        at += field.length;
    }
    if (image.deleted != area->IsDeleted()) {
        if (const Status flagged = image.deleted ? area->Delete() : area->Recall(); !flagged)
            RaiseError(flagged.Error(), image.deleted ? "Delete" : "Recall", &*area);
    }
}

void CommitBoth() {
    CommitInUnit(kTranEx);
    CommitInUnit(kTransa);
}

const Area& AreaOf(const RecordImage& image) {
    return image.isLine ? kTranEx : kTransa;
}

/// Whether the journal may be written back onto these books: one header, every image of the sale and
/// written back onto a record of the sale, each line one that was there before the change.
bool IsOwnSale(const ChangeJournal& journal) {
    if (std::ranges::count(journal.images, false, &RecordImage::isLine) != 1 || journal.linesBefore < 0 ||
        journal.linesBefore > RecordCount(kTranEx))
        return false;
    return std::ranges::all_of(journal.images, [&](const RecordImage& image) {
        const Area& table = AreaOf(image);
        if (!ImageFits(table, image) || (image.isLine && image.record > journal.linesBefore))
            return false;
        VOGoto(table, image.record, true);
        const QString field = IdField(image);
        return table.Number(field) == journal.id &&
               IdBytes(table, image) == table->GetBytes(table->FieldPos(field));
    });
}

/// The current header, the sale's stored lines and where lines added to it will begin.
ChangeJournal BeforeImage(qint64 id, std::span<const table::RecNo> lines) {
    ChangeJournal journal{.id = id, .linesBefore = RecordCount(kTranEx), .images = {ImageOf(kTransa, false)}};
    for (const table::RecNo line : lines) {
        if (VOGoto(kTranEx, line, true))
            journal.images.push_back(ImageOf(kTranEx, true));
    }
    return journal;
}

enum class Undo { Done, Busy, Over, Foreign };

/// Locks the record the area stands on; false where another holds it.
bool LockHere(const Area& area) {
    const Status locked = area->LockRecord();
    if (!locked && locked.Error().kind != Failure::InUse)
        RaiseError(locked.Error(), "LockRecord", &*area);
    return bool(locked);
}

bool LockAt(const Area& area, table::RecNo record) {
    VOGoto(area, record, true);
    return LockHere(area);
}

/// Puts back every record of the journal and takes out the lines that the change added; nothing is
/// written unless every lock is had, and the caller's lock scopes keep them. Busy while another computer
/// holds one: its change goes on. Over when, with the locks had, `still_due` finds that the journal is gone
/// or another: its change ended, or a later one began, between the reading and the locking. Foreign when the
/// journal is not of these books' sale.
Undo PutBack(const ChangeJournal& journal, const std::function<bool()>& still_due) {
    // The header's lock before anything of the lines is read: the computer whose change goes on holds it,
    // and may have stopped in a write of the lines, which then no one can read.
    const auto header = std::ranges::find(journal.images, false, &RecordImage::isLine);
    if (header != journal.images.end() && ImageFits(kTransa, *header) && !LockAt(kTransa, header->record))
        return Undo::Busy;
    if (!IsOwnSale(journal))
        return Undo::Foreign;
    // The header's lock first: while it is had no change of the sale goes on, so that every line that the
    // change appended is there to be found.
    std::vector<RecordImage> images = journal.images;
    std::ranges::stable_partition(images, std::not_fn(&RecordImage::isLine));
    if (!std::ranges::all_of(images,
                             [](const RecordImage& image) { return LockAt(AreaOf(image), image.record); }))
        return Undo::Busy;
    // The lines that the change appended go, and so do the records of appends that it began, of no sale yet
    // (blank, or marked as appended): those of appends that go on elsewhere are locked.
    const RecordImage blank{
        .isLine = true, .deleted = true, .fields = QByteArray(kTranEx->RecordLength() - 1, ' ')};
    for (table::RecNo record = journal.linesBefore + 1; record <= RecordCount(kTranEx); ++record) {
        VOGoto(kTranEx, record, true);
        if (kTranEx->IsDeleted())
            continue;
        if (kTranEx.Number("TRANSA_ID") == journal.id) {
            if (!LockAt(kTranEx, record))
                return Undo::Busy;
        } else if (!VOFieldGetBytes(kTranEx, "TRANSA_ID").trimmed().isEmpty() || !LockAt(kTranEx, record)) {
            continue;
        }
        images.push_back(blank);
        images.back().record = record;
    }
    if (!still_due())
        return Undo::Over;
    for (const RecordImage& image : images) {
        VOGoto(AreaOf(image), image.record, true);
        PutImage(AreaOf(image), image);
    }
    CommitBoth();
    return Undo::Done;
}

/// RenameNew, for a folder too: the file layer claims a file alone before it moves it, which a folder on
/// Linux cannot give.
Status MoveNew(const QString& from, const QString& to) {
    const Status moved = sys::Disk().RenameNew(from, to);
    if (moved || moved.Error().osCode != EISDIR)
        return moved;
    if (sys::Disk().Info(to))
        return Failure{Failure::Io, "The name it would take is there already", to, EEXIST};
    return sys::Disk().Rename(from, to);
}

/// Moves what lies under a journal's name out of the way, as itself, under a name that the mask of live
/// journals does not fit and that nothing set aside before has, and syncs the folder; `aside` is that name.
Status SetAside(const QString& path, QString& aside) {
    Status moved = Failure{Failure::Invalid, "No name is left"};
    for (int n = 1; n <= kSetAsideNames; ++n) {
        aside = sys::WithExtension(path, n == 1 ? kSetAside : QString("_%1%2").arg(n).arg(kSetAside));
        moved = Quietly([&] { return MoveNew(path, aside); });
        if (moved || moved.Error().osCode != EEXIST)
            break;
    }
    if (moved)
        SyncFolderOf(path);
    return moved;
}

/// The journals that one put-back set aside, told in one box.
class SetAsides {
public:
    /// Moves a journal that cannot be put back out of the way, under a name of its own that the mask of live
    /// journals does not fit and that no journal set aside before has, and notes which sale to look at.
    /// Whether it is out of the way.
    bool Add(const QString& path, const QString& why) {
        QString aside;
        const Status moved = SetAside(path, aside);
        entries_.push_back({SaleOfJournal(path), why, moved ? sys::FileNameOf(aside) : QString(),
                            moved ? QString() : Described(moved.Error())});
        folder_ = sys::FolderOf(path);
        return bool(moved);
    }

    void Tell(QObject* owner) const {
        if (entries_.size() == 1)
            return BoxWarning(owner, kRecovery.Text(), One(entries_.front()));
        if (entries_.empty())
            return;
        QString text = Tr("Perubahan %1 transaksi yang terhenti tidak dapat dikembalikan. Periksa transaksi "
                          "tersebut:\n",
                          "Stopped changes to %1 transactions cannot be put back. Check those "
                          "transactions:\n")
                           .arg(entries_.size());
        for (const Entry& entry :
             std::span(entries_).first(std::min<size_t>(entries_.size(), kListedSetAsides)))
            text += "\n" + (entry.refusal.isEmpty()
                                ? Tr("ID %1: %2 Disimpan sebagai %3.", "ID %1: %2 Kept as %3.")
                                : Tr("ID %1: %2 Tidak dapat dipindahkan: %3", "ID %1: %2 Not moved: %3"))
                               .arg(entry.id)
                               .arg(entry.why, entry.refusal.isEmpty() ? entry.aside : entry.refusal);
        if (entries_.size() > kListedSetAsides)
            text += "\n" + Tr("... dan %1 lagi.", "... and %1 more.").arg(entries_.size() - kListedSetAsides);
        text +=
            "\n\n" + Tr("Jurnalnya disimpan di %1 untuk supervisor; mintalah supervisor memindahkan yang "
                        "tidak dapat dipindahkan.",
                        "Their journals were kept in %1 for a supervisor; have a supervisor move any that "
                        "could not be moved.")
                         .arg(sys::Shown(folder_));
        BoxWarning(owner, kRecovery.Text(), text);
    }

private:
    struct Entry {
        qint64 id;
        QString why, aside, refusal;
    };

    QString One(const Entry& entry) const {
        const QString text =
            Tr("Perubahan transaksi ID: %1 yang terhenti tidak dapat dikembalikan:\n%2\n\n"
               "Periksa transaksi tersebut. ",
               "A stopped change to transaction ID: %1 cannot be put back:\n%2\n\nCheck that transaction. ")
                .arg(entry.id)
                .arg(entry.why);
        return text + (entry.refusal.isEmpty()
                           ? Tr("Jurnalnya disimpan sebagai %1 untuk supervisor.",
                                "Its journal was kept as %1 for a supervisor.")
                                 .arg(sys::Shown(sys::JoinPath(folder_, entry.aside)))
                           : Tr("Jurnalnya tidak dapat dipindahkan:\n%1\nMintalah supervisor memindahkannya.",
                                "Its journal could not be moved:\n%1\nHave a supervisor move it away.")
                                 .arg(entry.refusal));
    }

    std::vector<Entry> entries_;
    QString folder_;
};

/// Takes a journal whose change is over out of every reader's reach, and removes it. Where a removal may
/// leave the name behind (another program holds the file with delete sharing, a share or an older Windows
/// keeps it until the last handle closes), a reader would then put back a change that is on the disk: there
/// the name goes first, by a rename. Each try takes a name of its own, since one left pending deletion can
/// be neither opened nor renamed onto.
Status Retire(const QString& path) {
    if (sys::Disk().RemovesAtOnce(sys::FolderOf(path)))
        return sys::Disk().Remove(path);
    const QString retired = sys::WithExtension(
        path,
        QString("_%1%2").arg(QRandomGenerator::global()->generate64(), 16, 16, QChar(u'0')).arg(kRetired));
    VU_TRY(sys::Disk().RenameNew(path, retired));
    std::ignore = sys::Disk().Remove(retired); // one that stays is read by nobody
    return {};
}

/// The record of the header of the sale `id`, or 0 where it has none. Found through the order of IDs, which
/// holds every sale a change can be made to; record by record only where the table is open without its
/// index, as a repair opens it. Each read asks nothing (TryInHold): where another computer's latch keeps one
/// out, the refusal. The caller's PositionGuard puts the order and the position back.
Result<table::RecNo> HeaderOf(qint64 id) {
    const DeletedShown deleted;
    if (kTransa->SetOrder(u"ID")) {
        const Result<bool> found = SeekOrAsk(kTransa, Value(id), {});
        VU_TRY(found);
        return *found ? kTransa->Record() : 0;
    }
    // In the table's own order, which every record is in.
    VU_TRY(kTransa->SetOrder(0));
    VU_TRY(GoTopOrAsk(kTransa, {}));
    while (!kTransa->Eof()) {
        if (kTransa.Number("ID") == id)
            return kTransa->Record();
        VU_TRY(SkipOrAsk(kTransa, {}));
    }
    return 0;
}

/// Locks the header of the sale `id` where it has one; true too where it has none. False where another holds
/// it, and where another computer's latch keeps the look out: the journal then waits for a later look, which
/// a refusal taken for no header would not do while its change may be writing it. The caller's lock scope
/// keeps it: a change holds its sale's header from before its journal is made until the journal is gone;
/// its PositionGuard, told where this gave false, puts the area back.
bool HoldSale(qint64 id) {
    const Result<table::RecNo> header = HeaderOf(id);
    return header && (*header == 0 || (GotoOrAsk(kTransa, *header, {}) && LockHere(kTransa)));
}

/// Runs `step` with the header of the sale `id` locked where it has one, unless another holds it. Whether it
/// ran.
bool WhileSaleIsHeld(qint64 id, const std::function<void()>& step) {
    PositionGuard guard(kTransa);
    const LockScope headers(kTransa);
    if (!HoldSale(id)) {
        guard.Dropped();
        return false;
    }
    step();
    return true;
}

/// Removes a journal left under its unfinished name by an earlier build, unless its change goes on: that
/// writer held the file's sale from before the file was made until it had its name.
void RemoveUnfinished(const QString& path) {
    if (SaleOfJournal(path) == 0)
        return; // of no sale: left alone
    (void)WhileSaleIsHeld(SaleOfJournal(path), [&] {
        std::ignore = sys::Disk().Remove(path); // refused while it is written
    });
}

/// A journal is synced whole before its change writes anything, so that one failing its checksum was never
/// acted on: it goes without a word, but not while its change is still writing it. Read again under the
/// sale's lock, since another start may have removed it meanwhile and a later change written a whole one.
/// Whether it is gone.
bool RemoveNeverActedOn(const QString& path) {
    bool gone = false;
    (void)WhileSaleIsHeld(SaleOfJournal(path), [&] {
        const Result<QByteArray> bytes = ReadJournalFile(path);
        if (!bytes)
            gone = bytes.Error().kind == Failure::Missing;
        else if (!DecodeJournal(*bytes))
            gone = bool(Quietly([&] { return Retire(path); }));
    });
    return gone;
}

/// What became of a journal.
enum class Fate {
    Gone,
    Busy, ///< it stays, since another computer holds its sale or the file
    Told, ///< it stays, and the user has been told why
};

/// The name beside a journal that says its change is over: it holds the journal's checksum. It fits the mask
/// of live journals, so that every backup, safety backup and restore takes it with its journal.
QString FinishedMarkOf(const QString& journal) {
    return sys::WithExtension(journal, kFinished + kLive);
}

/// Marks the change of the journal `bytes` as over, for a journal that cannot be retired now.
Status MarkFinished(const QString& journal, const QByteArray& bytes) {
    const QString mark = FinishedMarkOf(journal);
    std::ignore = sys::Disk().Remove(mark); // one that a failed try left half written
    auto file = sys::Disk().Open(
        mark, {sys::Access::ReadWrite, sys::Share::Exclusive, sys::Creation::MustBeNew, sys::Links::Refuse});
    VU_TRY(file);
    VU_TRY((*file)->Write(0, bytes.last(kHashSize)));
    VU_TRY((*file)->Sync());
    file->reset();
    return sys::Disk().SyncFolder(sys::FolderOf(mark));
}

/// Whether the journal `bytes` is marked as over.
bool IsMarkedFinished(const QString& journal, const QByteArray& bytes) {
    return bytes.size() >= kHashSize && ReadJournalFile(FinishedMarkOf(journal)) == bytes.last(kHashSize);
}

/// Retires a journal marked as over, and then its mark. The caller holds the sale's header, so that no later
/// change of the sale has marked a journal of its own meanwhile.
Status RetireFinished(const QString& path) {
    VU_TRY(Quietly([&] { return Retire(path); }));
    std::ignore = sys::Disk().Remove(FinishedMarkOf(path)); // the next change of the sale removes it
    return {};
}

/// The journal's bytes. A file that another program holds, which the file layer has waited for already, is
/// asked about, unless its change is marked finished; None after No.
std::optional<Result<QByteArray>> ReadAsking(QObject* owner, const QString& path) {
    for (;;) {
        Result<QByteArray> bytes = ReadJournalFile(path);
        if (bytes || bytes.Error().kind != Failure::InUse || !bytes.Error().byAnotherProgram ||
            sys::IsFile(FinishedMarkOf(path)))
            return bytes;
        if (!AskToTryAgain(owner,
                           Tr("Perubahan transaksi ID: %1 yang terhenti belum dapat dikembalikan:\n%2",
                              "The stopped change to transaction ID: %1 cannot be put back yet:\n%2")
                               .arg(SaleOfJournal(path))
                               .arg(NamedFailure(bytes.Error())),
                           bytes.Error(),
                           Tr("program berjalan terus, dan perubahan itu dikembalikan saat transaksi itu "
                              "dibuka atau program dimulai lagi.",
                              "the program goes on, and that change is put back when the transaction is "
                              "opened or the program starts again.")))
            return std::nullopt;
    }
}

/// Puts back the change of a journal unless another computer holds its sale, and tells the user, but of a
/// journal set aside, which `set_asides` holds for its box.
Fate UndoChange(QObject* owner, const QString& path, SetAsides& set_asides) {
    // Read by no link, which would lead to a journal of other books or to any file at all.
    const std::optional<Result<QByteArray>> read = ReadAsking(owner, path);
    if (!read)
        return Fate::Told;
    const Result<QByteArray>& bytes = *read;
    const auto set_aside = [&](const QString& why) {
        return set_asides.Add(path, why) ? Fate::Gone : Fate::Told;
    };
    if (!bytes) {
        if (bytes.Error().kind == Failure::Missing)
            return Fate::Gone;                    // its change ended meanwhile
        if (bytes.Error().kind == Failure::InUse) // held while its change goes on, or once it is over
            return sys::IsFile(FinishedMarkOf(path)) ? Fate::Gone : Fate::Busy;
        return set_aside(Described(bytes.Error()));
    }
    const std::optional<ChangeJournal> journal = DecodeJournal(*bytes);
    if (!journal)
        return RemoveNeverActedOn(path) ? Fate::Gone : Fate::Busy;
    const QString damaged =
        Tr("jurnalnya rusak, atau milik data lain.", "its journal is damaged, or of other books.");
    if (journal->id != SaleOfJournal(path))
        return set_aside(damaged);

    // The hold and the locks end before any box: a box left open would keep every backup out.
    std::optional<Status> removed;
    try {
        const BooksHold hold(owner);
        if (!hold)
            return Fate::Told;
        PositionGuard guard(kTransa);
        const auto still_due = [&] { return ReadJournalFile(path).ValueOr({}) == *bytes; };
        // The locks stay until the journal is gone, so that no other computer changes the sale while its
        // journal could still be put back over that change.
        const LockScope headers(kTransa), line_locks(kTranEx);
        if (IsMarkedFinished(path, *bytes)) {
            // Its change is on the disk. One that stays is read by nobody, and the sale's next change tries
            // again.
            if (!HoldSale(journal->id)) {
                guard.Dropped();
                return Fate::Busy;
            }
            std::ignore = RetireFinished(path);
            return Fate::Gone;
        }
        switch (PutBack(*journal, still_due)) {
            case Undo::Busy: return Fate::Busy;
            case Undo::Over: return sys::IsFile(path) ? Fate::Busy : Fate::Gone;
            case Undo::Foreign: break; // set aside below: nobody writes a journal of no sale of these books
            case Undo::Done: removed = Quietly([&] { return Retire(path); }); break;
        }
    } catch (const UnitGivenUp& given) {
        // The journal stays, and the next put-back tries again.
        BoxGivenUp(owner, given,
                   Tr("Perubahan transaksi ID: %1 yang terhenti belum dikembalikan; itu dikembalikan saat "
                      "transaksi itu dibuka atau program dimulai lagi.",
                      "The stopped change to transaction ID: %1 is not put back yet; it is put back when the "
                      "transaction is opened or the program starts again.")
                       .arg(journal->id));
        return Fate::Told;
    }
    if (!removed)
        return set_aside(damaged);
    // Unlocked already: a change of the sale elsewhere syncs the folder, with this removal, before it
    // writes any record.
    if (*removed)
        SyncFolderOf(path);
    QString text = Tr("Perubahan transaksi ID: %1 tidak tersimpan:\n"
                      "program terhenti saat menyimpannya.\n"
                      "Transaksi tersebut tetap seperti sebelum diubah.",
                      "The change to transaction ID: %1 was not saved:\n"
                      "the program stopped while saving it.\n"
                      "That transaction is as it was before the change.")
                       .arg(journal->id);
    if (!*removed)
        text += Tr("\n\nJurnalnya tidak dapat dihapus:\n%1\n"
                   "Selama file itu ada, transaksi ini tidak dapat diubah dan data lama tidak dapat "
                   "dihapus. Mintalah supervisor menghapusnya.",
                   "\n\nIts journal cannot be removed:\n%1\n"
                   "While that file is there, this transaction cannot be changed and old data cannot be "
                   "cleared. Have a supervisor remove it.")
                    .arg(Described(removed->Error()));
    BoxWarning(owner, kRecovery.Text(), text);
    return *removed ? Fate::Gone : Fate::Told;
}

/// Clears the mark of a finished change whose journal is gone, which a stop or another hand left: a later
/// journal of the same bytes would otherwise be taken for one whose change is over. The caller holds the
/// sale's header, so that no other change of the sale writes it. False, after a box that names the file,
/// what is wrong and what to do, where it stays.
bool ClearTheWay(QObject* owner, const QString& journal) {
    const QString mark = FinishedMarkOf(journal);
    // The entry itself, which a link to nowhere has too; not the folder listed, whose every entry is
    // described. A mark goes with its journal, which the put-back of a journal in the way retires.
    if (sys::KindOf(mark) == sys::EntryKind::Missing || sys::Disk().Info(journal))
        return true;
    const Status removed = sys::Disk().Remove(mark);
    if (QString aside; removed || SetAside(mark, aside))
        return true;
    BoxError(owner, WithWhatToDo(Tr("Perubahan tidak dapat disimpan: file ini menghalanginya:\n%1\n",
                                    "The change could not be saved: this file stands in its way:\n%1\n")
                                     .arg(NamedFailure(removed.Error())),
                                 removed.Error()) +
                        Tr("\nMintalah supervisor memindahkannya, lalu ubah lagi.",
                           "\nHave a supervisor move it away, then change the transaction again."));
    return false;
}

/// Takes the journal of a change that is on the disk out of every reader's reach: retires it, or where that
/// cannot be done now (another program holds it) marks its change as over. Where neither can be done the
/// change is given up within the hold, and the sale put back as it was, so that the journal left fits the
/// books: a backup taken once the hold ends must never hold the live journal with the tables that hold its
/// change, whose restore would undo a saved change. What kept the journal then, for the caller's box.
Status Finish(const QString& journal, const ChangeJournal& before, const QByteArray& bytes) {
    const Status retired = Quietly([&] { return Retire(journal); });
    if (retired || MarkFinished(journal, bytes))
        return {};
    if (PutBack(before, [] { return true; }) != Undo::Done)
        RaiseError(retired.Error(), "Rename");
    return retired;
}

/// Writes the journal under its own name, made new (a journal of the sale that is there already, or a link
/// in its place, fails it with EEXIST), syncs it and then the folder. Until both syncs are over no record
/// is touched, and a reader takes a journal cut short for one never acted on. Where this fails nothing of it
/// is left to read.
Status PublishJournal(const QString& path, const QByteArray& bytes) {
    if (bytes.size() > kMaxJournalBytes)
        return Failure{Failure::Invalid, "The transaction has more lines than one change can hold", path};
    auto file = sys::Disk().Open(
        path, {sys::Access::ReadWrite, sys::Share::Exclusive, sys::Creation::MustBeNew, sys::Links::Refuse});
    VU_TRY(file);
    const Status written = [&]() -> Status {
        VU_TRY((*file)->Write(0, bytes));
        VU_TRY((*file)->Sync());
        file->reset();
        return sys::Disk().SyncFolder(sys::FolderOf(path));
    }();
    if (!written) {
        file->reset();
        std::ignore = sys::Disk().Remove(path); // no record has been touched
    }
    return written;
}

} // namespace

bool ChangeWhole(QObject* owner, qint64 id, std::span<const table::RecNo> lines,
                 const std::function<void()>& change, const std::function<bool()>& append) {
    const QString journal = JournalPath(id);
    if (!ClearTheWay(owner, journal))
        return false;
    // Boxes come once the hold has ended: one left open would keep every backup out.
    Status written = Failure{Failure::Invalid, "Not begun"}, finished;
    bool appended = true, put_back = false;
    std::optional<UnitGivenUp> given_up;
    {
        // From the journal's creation to its removal, so that a backup has the journal with the tables it
        // fits.
        const BooksHold hold(owner);
        if (!hold)
            return false;
        ChangeJournal before;
        try {
            before = BeforeImage(id, lines);
            const QByteArray bytes = EncodeJournal(before);
            written = PublishJournal(journal, bytes);
            if (written) {
                // Refused, nothing of the change is written, and the journal fits the books whether it goes
                // or stays.
                appended = !append || append();
                if (appended) {
                    change();
                    CommitBoth();
                    CheckBooksHoldKept();
                }
                finished = Finish(journal, before, bytes);
            }
        } catch (const UnitGivenUp& given) {
            given_up = given;
            // Put back now where that can be done; else the journal puts it back later, as after a stop.
            try {
                put_back = !written || (PutBack(before, [] { return true; }) == Undo::Done &&
                                        Quietly([&] { return Retire(journal); }));
            } catch (const UnitGivenUp&) {
            }
        }
    }
    if (given_up) {
        if (written && put_back)
            SyncFolderOf(journal);
        BoxGivenUp(owner, *given_up,
                   put_back
                       ? Tr("Perubahan ini tidak disimpan: transaksi tetap seperti sebelum diubah.",
                            "This change was not saved: the transaction stays as it was before the change.")
                       : Tr("Perubahan ini tidak selesai: transaksi dikembalikan seperti sebelum diubah "
                            "saat dibuka lagi atau saat program dimulai lagi.",
                            "This change did not end: the transaction is put back as it was before the "
                            "change when it is opened again or the program starts again."));
        return false;
    }
    if (written) {
        SyncFolderOf(journal);
        if (!appended)
            return false;
        if (!finished)
            BoxError(owner, WithWhatToDo(NamedFailure(finished.Error()), finished.Error()) +
                                Tr("\nMaka perubahan ini dibatalkan: transaksi tetap seperti sebelum diubah. "
                                   "Ubah lagi setelah program itu selesai.",
                                   "\nSo this change is given up: the transaction stays as it was before the "
                                   "change. Change it again once that program is done."));
        return bool(finished);
    }
    if (written.Error().osCode == EEXIST) {
        // A change stopped elsewhere that the caller did not see (a share's client may show a new file only
        // seconds later): this one was made from what that change left, and is refused.
        SetAsides set_asides;
        const Fate fate = UndoChange(owner, journal, set_asides);
        set_asides.Tell(owner);
        BoxError(owner, fate != Fate::Busy
                            ? Tr("Perubahan ini tidak disimpan. Buka transaksi ID: %1 lagi, lalu ubah.",
                                 "This change was not saved. Open transaction ID: %1 again, then change it.")
                                  .arg(id)
                            : BusyText(id));
        return false;
    }
    BoxError(owner, WithWhatToDo(Tr("Perubahan tidak dapat disimpan: ", "The change could not be saved: ") +
                                     written.Error().text,
                                 written.Error()));
    return false;
}

bool PutBackStoppedChanges(QObject* owner, BusyJournals busy) {
    const QString folder = sys::FolderOf(JournalMask());
    for (const sys::FileInfo& entry : sys::FindFiles(sys::JoinPath(folder, kUnfinishedJournals)))
        RemoveUnfinished(sys::JoinPath(folder, entry.name));
    for (const sys::FileInfo& entry : sys::FindFiles(sys::JoinPath(folder, kRetiredJournals)))
        std::ignore = sys::Disk().Remove(sys::JoinPath(folder, entry.name)); // a later start tries again
    bool all = true;
    SetAsides set_asides;
    for (const sys::FileInfo& entry : sys::FindFiles(JournalMask())) {
        const QString path = sys::JoinPath(folder, entry.name);
        if (SaleOfJournal(path) == 0)
            continue; // of no sale, as a finished change's mark: left alone
        const Fate fate = UndoChange(owner, path, set_asides);
        if (fate == Fate::Busy && busy == BusyJournals::Named)
            BoxWarning(owner, kRecovery.Text(), BusyText(SaleOfJournal(path)));
        all = all && fate == Fate::Gone;
    }
    set_asides.Tell(owner);
    return all;
}

void SetAsideMovedJournals(QObject* owner, const QString& folder, bool lines, table::RecNo first_moved) {
    SetAsides set_asides;
    for (const sys::FileInfo& entry : sys::FindFiles(sys::JoinPath(folder, kChangeJournals))) {
        const QString path = sys::JoinPath(folder, entry.name);
        const QByteArray bytes = ReadJournalFile(path).ValueOr({});
        const std::optional<ChangeJournal> journal = DecodeJournal(bytes);
        if (!journal || IsMarkedFinished(path, bytes))
            continue; // the put-back removes it as never acted on, or retires it
        // The lines a change added lie past linesBefore, so they moved too.
        const bool moved = lines ? journal->linesBefore >= first_moved
                                 : std::ranges::any_of(journal->images, [&](const RecordImage& image) {
                                       return !image.isLine && image.record >= first_moved;
                                   });
        if (moved)
            set_asides.Add(path, Tr("perbaikan database memindahkan record-nya.",
                                    "the database repair moved its records."));
    }
    set_asides.Tell(owner);
}

void PutBackStoppedChange(QObject* owner, qint64 id) {
    if (const QString journal = JournalPath(id); sys::IsFile(journal)) {
        SetAsides set_asides;
        (void)UndoChange(owner, journal, set_asides);
        set_asides.Tell(owner);
    }
}
