#include "data/sale_journal.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>

#include "data/locks.h"
#include "data/position.h"
#include "data/records.h"
#include "foundation/boxes.h"
#include "foundation/error_handler.h"
#include "foundation/language.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"

namespace {

constexpr char kMagic[] = "VUJ1";
constexpr auto kHash = QCryptographicHash::Sha256;
constexpr int kHashSize = 32;
/// Fixes how the numbers and byte arrays are laid out, whatever Qt reads the file.
constexpr auto kLayout = QDataStream::Qt_6_0;
/// A start on another computer may be reading the journal for a moment.
constexpr int kQuietTries = 20;
constexpr std::chrono::milliseconds kQuietPause{50};

QByteArray Checksum(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, kHash);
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
    RecordImage image{.isLine = is_line, .record = area->Record(), .deleted = area->IsDeleted()};
    for (int position = 1; position <= std::ssize(area->Fields()); ++position)
        image.fields += area->GetBytes(position);
    return image;
}

QString JournalPath(qint64 id) {
    return sys::JoinPath(sys::FolderOf(kTransa->Path()),
                         QString(kChangeJournals).replace(u'*', QString::number(id)));
}

QString JournalMask() {
    return sys::JoinPath(sys::FolderOf(kTransa->Path()), kChangeJournals);
}

namespace {

/// Whether the image has the size of the table's records: a journal of other books may not.
bool ImageFits(const Area& area, const RecordImage& image) {
    qsizetype length = 0;
    for (const table::Field& field : area->Fields())
        length += field.length;
    return image.fields.size() == length && image.record >= 1;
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

/// Returns only once `step` has succeeded. A refusal that goes on asks the user, who may end the program.
void Insist(const QString& operation, const std::function<Status()>& step) {
    for (int tries = 1;; ++tries) {
        const Status done = step();
        if (done)
            return;
        if (done.Error().kind == Failure::InUse && tries < kQuietTries)
            sys::TheClock().Sleep(kQuietPause);
        else
            RaiseRetryableError(done.Error(), operation);
    }
}

void RemoveJournal(const QString& path) {
    Insist("Remove", [&] { return sys::Disk().Remove(path); });
    Insist("SyncFolder", [&] { return sys::Disk().SyncFolder(sys::FolderOf(path)); });
}

void CommitBoth() {
    VOCommitDB(kTranEx);
    VOCommitDB(kTransa);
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

bool LockAt(const Area& area, table::RecNo record) {
    VOGoto(area, record, true);
    const Status locked = area->LockRecord();
    if (!locked && locked.Error().kind != Failure::InUse)
        RaiseError(locked.Error(), "LockRecord", &*area);
    return bool(locked);
}

/// Puts back every record of the journal and takes out the lines that the change added; nothing is
/// written unless every lock is had, and the caller's lock scopes keep them. Busy while another computer
/// holds one: its change goes on. Over when, with the locks had, `still_due` finds that the journal is gone
/// or another: its change ended, or a later one began, between the reading and the locking. Foreign when the
/// records are not the sale's, as after a restore of other books.
Undo PutBack(const ChangeJournal& journal, const std::function<bool()>& still_due) {
    const auto area = [](const RecordImage& image) { return image.isLine ? kTranEx : kTransa; };
    if (std::ranges::none_of(journal.images, std::not_fn(&RecordImage::isLine)))
        return Undo::Foreign;
    for (const RecordImage& image : journal.images) {
        const Area& table = area(image);
        if (!ImageFits(table, image) || image.record > RecordCount(table))
            return Undo::Foreign;
        VOGoto(table, image.record, true);
        if (table.Number(image.isLine ? "TRANSA_ID" : "ID") != journal.id)
            return Undo::Foreign;
    }

    // The lines that the change appended go, and so do the blank records of appends that it began: those
    // of appends that go on elsewhere are locked.
    std::vector<RecordImage> images = journal.images;
    const RecordImage blank{
        .isLine = true, .deleted = true, .fields = QByteArray(kTranEx->RecordLength() - 1, ' ')};
    for (table::RecNo record = journal.linesBefore + 1; record <= RecordCount(kTranEx); ++record) {
        VOGoto(kTranEx, record, true);
        if (kTranEx->IsDeleted())
            continue;
        const bool added = kTranEx.Number("TRANSA_ID") == journal.id;
        if (added || (ImageOf(kTranEx, true).fields == blank.fields && LockAt(kTranEx, record))) {
            images.push_back(blank);
            images.back().record = record;
        }
    }
    if (!std::ranges::all_of(images,
                             [&](const RecordImage& image) { return LockAt(area(image), image.record); }))
        return Undo::Busy;
    if (!still_due())
        return Undo::Over;
    for (const RecordImage& image : images) {
        VOGoto(area(image), image.record, true);
        PutImage(area(image), image);
    }
    CommitBoth();
    return Undo::Done;
}

/// Puts back the change of a journal unless another computer holds its sale, and tells the user. The ID of
/// the sale whose journal remains, if one does.
std::optional<qint64> UndoChange(QObject* owner, const QString& path) {
    const Result<QByteArray> bytes = sys::ReadFile(path);
    if (!bytes)
        return {}; // the next start tries again
    const std::optional<ChangeJournal> journal = DecodeJournal(*bytes);
    const PositionGuard guard(kTransa);
    // A journal that is not whole was written before any record was touched.
    const auto still_due = [&] { return sys::ReadFile(path).ValueOr({}) == *bytes; };
    Undo undo = Undo::Foreign;
    {
        // The locks stay until the journal is gone, so that another start never puts it back again.
        const LockScope headers(kTransa), line_locks(kTranEx);
        if (journal)
            undo = PutBack(*journal, still_due);
        if (undo == Undo::Busy || (undo == Undo::Over && sys::IsFile(path)))
            return journal->id;
        if (undo == Undo::Over)
            return {};
        RemoveJournal(path);
    }
    if (undo == Undo::Done) {
        const QString text = Tr("Perubahan transaksi ID: %1 tidak tersimpan:\n"
                                "program terhenti saat menyimpannya.\n"
                                "Transaksi tersebut tetap seperti sebelum diubah.",
                                "The change to transaction ID: %1 was not saved:\n"
                                "the program stopped while saving it.\n"
                                "That transaction is as it was before the change.");
        BoxWarning(owner, Tr("Perbaikan", "Recovery"), text.arg(journal->id));
    }
    return {};
}

} // namespace

bool ChangeWhole(QObject* owner, qint64 id, std::span<const table::RecNo> lines,
                 const std::function<void()>& change) {
    const QString journal = JournalPath(id);
    if (const Status written = sys::ReplaceFile(journal, EncodeJournal(BeforeImage(id, lines))); !written) {
        BoxError(owner,
                 WithWhatToDo(Tr("Perubahan tidak dapat disimpan: ", "The change could not be saved: ") +
                                  written.Error().text,
                              written.Error()));
        return false;
    }
    change();
    CommitBoth();
    RemoveJournal(journal);
    return true;
}

bool PutBackStoppedChanges(QObject* owner) {
    bool all = true;
    for (const sys::FileInfo& entry : sys::FindFiles(JournalMask())) {
        const std::optional<qint64> remains =
            UndoChange(owner, sys::JoinPath(sys::FolderOf(JournalMask()), entry.name));
        if (!remains)
            continue;
        all = false;
        const QString text = Tr("Transaksi ID: %1 sedang diubah di komputer lain.\n"
                                "Tunggu sampai perubahan itu selesai, lalu coba lagi.",
                                "Transaction ID: %1 is being changed on another computer.\n"
                                "Wait until that change is over, then try again.");
        BoxWarning(owner, Tr("Perbaikan", "Recovery"), text.arg(*remains));
    }
    return all;
}

void PutBackStoppedChange(QObject* owner, qint64 id) {
    if (const QString journal = JournalPath(id); sys::IsFile(journal))
        (void)UndoChange(owner, journal);
}
