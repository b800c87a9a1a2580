#include "counter/transaction_store.h"

#include "counter/change_journal.h"
#include "data/db_kontro.h"
#include "data/locks.h"
#include "data/table_access.h"
#include "data/table_id.h"
#include "data/users.h"
#include "foundation/boxes.h"
#include "foundation/error_handler.h"
#include "foundation/language.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"

namespace {

constexpr int kReopenLockTries = 50;
/// A start on another computer may be reading the journal for a moment.
constexpr int kQuietTries = 20;
constexpr std::chrono::milliseconds kQuietPause{50};
/// The header has room for so many totals of each side.
constexpr int kHeaderTotals = 5;

bool Fits(const Area& area, const QString& field, const Decimal& number) {
    const table::Field& format = area->Fields().at(area->FieldPos(field) - 1);
    return number.Rounded(format.decimals).ToString().size() <= format.length;
}

QString TotalsFault(const Totals& totals) {
    for (const std::span<const CurrencyTotal> side : {std::span(totals.terima), std::span(totals.bayar)}) {
        for (const CurrencyTotal& total : side.first(std::min<size_t>(side.size(), kHeaderTotals))) {
            if (!Fits(kTransa, "MU_DARIN01", total.mu_nilai))
                return Tr("Total %1 terlalu besar untuk disimpan !\nPisahkan menjadi beberapa transaksi.",
                          "The %1 total is too large to be saved !\nSplit it over several transactions.")
                    .arg(total.mu_c);
        }
    }
    return {};
}

/// `code_field` and `amount_field` are the names without their two digits.
void PutSide(std::span<const CurrencyTotal> totals, const QString& code_field, const QString& amount_field) {
    for (int i = 0; i < kHeaderTotals; ++i) {
        const CurrencyTotal total = i < std::ssize(totals) ? totals[i] : CurrencyTotal{"", 0};
        const QString digits = QString("%1").arg(i + 1, 2, 10, QChar('0'));
        VOFieldsPut(kTransa, {{code_field + digits, total.mu_c}, {amount_field + digits, total.mu_nilai}});
    }
}

void PutTotals(const Totals& totals) {
    PutSide(totals.terima, "MU_DARI_", "MU_DARIN");
    PutSide(totals.bayar, "MU_KE_", "MU_KEN");
}

/// A header is in no tag, and so no part of the books, until it has its date and its mark. They lie at the
/// two ends of the record and are written last, so not even half a write shows half a sale.
bool AppendHiddenHeader(QObject* owner) {
    if (!VOAppend(kTransa, owner))
        return false;
    VOFieldPut(kTransa, "DBF_VLD", "");
    return true;
}

void RevealHeader() {
    VOFieldsPut(kTransa,
                {{"TANGGAL", DBKontroGet().dAktif}, {"PUKUL", sys::Time()}, {"DBF_VLD", kAppendMark}});
}

bool ConfirmLocks(QObject* owner, const Sale& sale) {
    const auto confirm = [owner](const Area& area, int record) {
        return VOGoto(area, record, true) && CheckRLock(area, owner);
    };
    return confirm(kTransa, sale.record) && std::ranges::all_of(sale.lines, [&](const ExchangeLine& line) {
               return line.record == 0 || confirm(kTranEx, line.record);
           });
}

void PutLine(QObject* owner, qint64 id, const ExchangeLine& line) {
    if (line.record > 0)
        VOGoto(kTranEx, line.record, true);
    else
        VOAppend(kTranEx, owner, /*release_locks=*/false, /*retry=*/true);

    VOFieldsPut(kTranEx, {{"TRANSA_ID", id},
                          {"MU_DARI", line.mu_dari},
                          {"MU_DARI_N", line.mu_dari_n},
                          {"MU_KURS", line.kurs},
                          {"MU_KE", line.mu_ke},
                          {"MU_KE_N", line.mu_ke_n},
                          {"CATATAN", line.catatan}});
}

void StoreLines(QObject* owner, qint64 id, std::span<const ExchangeLine> lines) {
    for (const ExchangeLine& line : lines) {
        if (!line.hapus)
            PutLine(owner, id, line);
        else if (line.record > 0 && VOGoto(kTranEx, line.record, true))
            DBDeleteMark(kTranEx);
    }
    VOCommitDB(kTranEx);
}

ExchangeLine CurrentLine() {
    return {.mu_dari = kTranEx.Text("MU_DARI"),
            .mu_dari_n = kTranEx.Number("MU_DARI_N"),
            .kurs = kTranEx.Number("MU_KURS"),
            .mu_ke = kTranEx.Text("MU_KE"),
            .mu_ke_n = kTranEx.Number("MU_KE_N"),
            .catatan = kTranEx.Text("CATATAN"),
            .record = kTranEx->Record()};
}

/// The lines of the current header. `before_reading` finds M_TRANEX on each.
std::vector<ExchangeLine> StoredLines(const std::function<void()>& before_reading = [] {}) {
    const Decimal id = kTransa.Number("ID");
    std::vector<ExchangeLine> lines;
    VOSetOrder(kTranEx, "TRANSA_ID");
    for (bool found = VOSeek(kTranEx, id); found && !kTranEx->Eof() && kTranEx.Number("TRANSA_ID") == id;
         found = VOSkip(kTranEx)) {
        before_reading();
        lines.push_back(CurrentLine());
    }
    return lines;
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

/// The current header, the sale's stored lines and where lines added to it will begin.
ChangeJournal BeforeImage(qint64 id, std::span<const ExchangeLine> lines) {
    ChangeJournal journal{.id = id, .linesBefore = RecordCount(kTranEx), .images = {ImageOf(kTransa, false)}};
    for (const ExchangeLine& line : lines) {
        if (line.record > 0 && VOGoto(kTranEx, line.record, true))
            journal.images.push_back(ImageOf(kTranEx, true));
    }
    return journal;
}

/// Runs `change`, which writes the current header and those lines and commits, so that it is whole or
/// absent: the before-image reaches the disk before the first write and leaves it after the last. The
/// change is durable once the journal's removal is. False, after a box and with nothing written, when the
/// journal cannot be written.
bool ChangeWhole(QObject* owner, qint64 id, std::span<const ExchangeLine> lines,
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
    TableCommitAll();
    RemoveJournal(journal);
    return true;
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
    TableCommitAll();
    return Undo::Done;
}

/// Puts back the change of a journal unless another computer holds its sale, and tells the user.
void UndoChange(QObject* owner, const QString& path) {
    const Result<QByteArray> bytes = sys::ReadFile(path);
    if (!bytes)
        return; // the next start tries again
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
        if (undo == Undo::Busy || undo == Undo::Over)
            return;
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
}

} // namespace

QString SaleFault(std::span<const ExchangeLine> lines) {
    return lines.empty() ? Tr("Belum ada transaksi !", "No transaction !") : TotalsFault(CalcTotal(lines));
}

// A new sale costs three syncs, each of which must end before the next write: the ID counter, so that
// lines without a header are never adopted by a later sale; the lines; and the header. A change costs the
// journal's two more, and the folder's after its removal.
bool StoreSale(QObject* owner, const Sale& sale) {
    const bool is_new = sale.record == 0;
    if (!(is_new ? AppendHiddenHeader(owner) : ConfirmLocks(owner, sale)))
        return false;
    const qint64 id = TableID(kTransa, owner, is_new, Counter::Transaction);
    const auto store = [&] {
        StoreLines(owner, id, sale.lines);
        UpdateSecInfo(kTransa, is_new);
        sale.customer.CopyToHeader(kTransa);
        VOFieldPut(kTransa, "CATATAN", sale.note);
        PutTotals(CalcTotal(sale.lines));
        if (is_new)
            RevealHeader();
        VOCommitDB(kTransa);
    };
    if (is_new)
        store();
    else if (!ChangeWhole(owner, id, sale.lines, store))
        return false;
    TableUnlockAll();
    return true;
}

void UndoCutShortChanges(QObject* owner) {
    for (const sys::FileInfo& entry : sys::FindFiles(JournalMask()))
        UndoChange(owner, sys::JoinPath(sys::FolderOf(JournalMask()), entry.name));
}

std::vector<ExchangeLine> ReopenSale(QObject* owner) {
    TableUnlockAll();
    CheckRLockEx(kTransa, owner, kReopenLockTries);
    // Whoever wrote it has let go of the sale, so its change was stopped on another computer.
    if (const QString journal = JournalPath(kTransa.Number("ID").ToInt64()); sys::IsFile(journal))
        UndoChange(owner, journal);
    return StoredLines([owner] { CheckRLockEx(kTranEx, owner, kReopenLockTries); });
}

bool CancelSale(QObject* owner, const QString& reason) {
    if (!CheckRLock(kTransa, owner))
        return false;
    return ChangeWhole(owner, kTransa.Number("ID").ToInt64(), {}, [&] {
        UpdateSecInfo(kTransa, false);
        VOFieldPut(kTransa, "ALS_BATAL", reason);
    });
}

void TableCommitAll() {
    VOCommitDB(kTranEx);
    VOCommitDB(kTransa);
}

void TableUnlockAll() {
    VOUnlockDB(kTransa);
    VOUnlockDB(kTranEx);
}
