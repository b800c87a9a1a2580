#include "counter/transaction_store.h"

#include <array>

#include "data/books_hold.h"
#include "data/db_kontro.h"
#include "data/locks.h"
#include "data/sale_journal.h"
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
/// Another sale holds the counter only for its draw: within the books hold a sale waits so many pauses of
/// half a second for it, then lets go of the hold and asks.
constexpr int kCounterTriesInHold = 4;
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

/// The header's fields of one side's totals, each code beside its amount.
struct SideFields {
    std::array<QString, kHeaderTotals> codes, amounts;
};

/// `code_field` and `amount_field` are the names without their two digits.
SideFields FieldsOfSide(const QString& code_field, const QString& amount_field) {
    SideFields fields;
    for (int i = 0; i < kHeaderTotals; ++i) {
        const QString digits = QString("%1").arg(i + 1, 2, 10, QChar('0'));
        fields.codes[i] = code_field + digits;
        fields.amounts[i] = amount_field + digits;
    }
    return fields;
}

void PutSide(std::span<const CurrencyTotal> totals, const SideFields& fields) {
    for (int i = 0; i < kHeaderTotals; ++i) {
        const CurrencyTotal total = i < std::ssize(totals) ? totals[i] : CurrencyTotal{"", 0};
        VOFieldsPut(kTransa, {{fields.codes[i], total.mu_c}, {fields.amounts[i], total.mu_nilai}});
    }
}

void PutTotals(const Totals& totals) {
    static const SideFields received = FieldsOfSide("MU_DARI_", "MU_DARIN"),
                            paid = FieldsOfSide("MU_KE_", "MU_KEN");
    PutSide(totals.terima, received);
    PutSide(totals.bayar, paid);
}

QString NotSavedText() {
    return Tr("transaksi ini tidak disimpan dan tetap di layar.",
              "this transaction is not saved and stays on the screen.");
}

bool AskAboutAppend(QObject* owner, const Area& area) {
    return BoxAsk(owner, Tr("Data sedang dipakai", "The table is in use"),
                  Tr("Sistem gagal menambah record baru pada file %1.DBF !\n"
                     "Komputer lain sedang memakainya. Coba lagi ?\nJika tidak, %2",
                     "System failed adding new record to file %1.DBF !\n"
                     "Another computer is using it. Try again ?\nIf not, %2")
                      .arg(area.Alias(), NotSavedText()),
                  Reply::Yes);
}

/// A header is in no tag, and so no part of the books, until it has its date and its mark. They lie at the
/// two ends of the record and are written last, so not even half a write shows half a sale. Until then it is
/// deleted too: a save refused after the append leaves nothing that a reader counts or a pack keeps.
bool AppendHiddenHeader(QObject* owner) {
    Status appended;
    while (!(appended = TryAppend(kTransa)) && appended.Error().kind == Failure::InUse) {
        if (!AskAboutAppend(owner, kTransa))
            return false;
    }
    // A failing disk is told, with its reason.
    if (!appended && !VOAppend(kTransa, owner))
        return false;
    VOFieldPut(kTransa, "DBF_VLD", "");
    VODeleteEx(kTransa);
    return true;
}

void RevealHeader() {
    if (const Status recalled = kTransa->Recall(); !recalled)
        RaiseError(recalled.Error(), "Recall", &*kTransa);
    VOFieldsPut(kTransa,
                {{"TANGGAL", DBKontroGet().dAktif}, {"PUKUL", sys::Time()}, {"DBF_VLD", kAppendMark}});
}

/// Within the books hold, before the ID is drawn or the change written: a record for each new line, asked of
/// nobody. Refused, none of them is left and this gives false.
bool AppendLines(QObject* owner, std::vector<ExchangeLine>& lines) {
    const auto is_new = [](const ExchangeLine& line) { return !line.hapus && line.record == 0; };
    const auto records = AppendInHold(kTranEx, owner, int(std::ranges::count_if(lines, is_new)));
    if (!records)
        return false;
    auto record = records->begin();
    for (ExchangeLine& line : lines) {
        if (is_new(line))
            line.record = *record++;
    }
    return true;
}

/// Within the hold, what a new sale that was given up leaves: its header hidden and deleted, in its record
/// and in what waits to be written of it, to take the next ID drawn; the lines it appended deleted where that
/// can be done, any left belonging to no sale. `lines` are then those on the screen again.
void TakeBackNewSale(table::RecNo header, std::span<const ExchangeLine> shown,
                     std::vector<ExchangeLine>& lines) {
    if (kTransa->Record() == header) {
        std::ignore = kTransa->Put(u"DBF_VLD", Value(QString()));
        std::ignore = kTransa->Put(u"ID", Value(0));
        std::ignore = kTransa->Delete();
    }
    LetGoOfCounter();
    std::vector<table::RecNo> appended;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].hapus && lines[i].record > 0 && shown[i].record == 0)
            appended.push_back(lines[i].record);
    }
    try {
        DeleteAppended(kTranEx, appended);
    } catch (const UnitGivenUp&) {
    }
    lines.assign(shown.begin(), shown.end());
}

/// False, with nothing written, after a box or where the user would not wait for another computer's latch.
bool ConfirmLocks(QObject* owner, const Sale& sale) {
    const auto confirm = [owner](const Area& area, int record) {
        return GotoOrAsk(area, record, NotSavedText()) && CheckRLock(area, owner);
    };
    return confirm(kTransa, sale.record) && std::ranges::all_of(sale.lines, [&](const ExchangeLine& line) {
               return line.record == 0 || confirm(kTranEx, line.record);
           });
}

/// The line's record is locked: a stored line's since the sale was reopened, a new line's since AppendLines.
void PutLine(qint64 id, const ExchangeLine& line) {
    VOGoto(kTranEx, line.record, true);
    VOFieldsPut(kTranEx, {{"TRANSA_ID", id},
                          {"MU_DARI", line.mu_dari},
                          {"MU_DARI_N", line.mu_dari_n},
                          {"MU_KURS", line.kurs},
                          {"MU_KE", line.mu_ke},
                          {"MU_KE_N", line.mu_ke_n},
                          {"CATATAN", line.catatan}});
}

void StoreLines(qint64 id, std::span<const ExchangeLine> lines) {
    for (const ExchangeLine& line : lines) {
        if (!line.hapus)
            PutLine(id, line);
        else if (line.record > 0 && VOGoto(kTranEx, line.record, true))
            DBDeleteMark(kTranEx);
    }
    CommitInUnit(kTranEx);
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

QString NotOpenedText() {
    return Tr("transaksi ini tidak dibuka.", "this transaction is not opened.");
}

/// The lines of the current header. `before_reading` finds M_TRANEX on each; a refusal of it ends the
/// reading. The refusal where the user would not wait for another computer's latch on the lines.
Result<std::vector<ExchangeLine>> StoredLines(const std::function<Status()>& before_reading = [] {
    return Status();
}) {
    const Decimal id = kTransa.Number("ID");
    std::vector<ExchangeLine> lines;
    VOSetOrder(kTranEx, "TRANSA_ID");
    const Result<bool> found = SeekOrAsk(kTranEx, id, NotOpenedText());
    VU_TRY(found);
    while (*found && !kTranEx->Eof() && kTranEx.Number("TRANSA_ID") == id) {
        VU_TRY(before_reading());
        lines.push_back(CurrentLine());
        VU_TRY(SkipOrAsk(kTranEx, NotOpenedText()));
    }
    return lines;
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
    // What a refusal leaves locked goes with it; what was locked before stays.
    const LockScope header_locks(kTransa), line_locks(kTranEx);
    // Whatever may ask comes before the books hold, so that a box left open keeps no backup out: the hidden
    // header (no part of the books until it is revealed) and the records' locks.
    if (!is_new && !ConfirmLocks(owner, sale))
        return false;
    if (is_new && !AppendHiddenHeader(owner))
        return false;
    std::vector<ExchangeLine> lines = sale.lines;
    const auto store = [&](qint64 id) {
        StoreLines(id, lines);
        UpdateSecInfo(kTransa, is_new);
        sale.customer.CopyToHeader(kTransa);
        VOFieldPut(kTransa, "CATATAN", sale.note);
        PutTotals(CalcTotal(lines));
        CheckBooksHoldKept();
        if (is_new)
            RevealHeader();
        CommitInUnit(kTransa);
    };
    // Each question comes with the hold let go and nothing of this save in the books.
    if (!is_new) {
        // The change's own hold covers it; its ID is the header's.
        const qint64 id = TableID(kTransa, owner, false, Counter::Transaction);
        if (id == 0)
            return false; // a header of no ID whose draw was refused, after a box: nothing under the ID 0
        std::vector<table::RecNo> stored;
        for (const ExchangeLine& line : sale.lines) {
            if (line.record > 0)
                stored.push_back(line.record);
        }
        const auto change = [&] { store(id); };
        for (;;) {
            bool refused = false;
            const auto append = [&] {
                lines = sale.lines;
                refused = !AppendLines(owner, lines);
                return !refused;
            };
            if (ChangeWhole(owner, id, stored, change, append)) {
                TableUnlockAll();
                return true;
            }
            if (!refused || !AskAboutAppend(owner, kTranEx))
                return false;
        }
    }
    const table::RecNo header = kTransa->Record();
    for (;;) {
        // What was refused: the counter's lock, or an append to that table; or what gave the save up.
        bool counter_locked = false;
        const Area* not_appended = &kTranEx;
        std::optional<UnitGivenUp> given_up;
        {
            // A backup has the whole sale or none of it: the ID drawn, the lines and the header. The counter
            // is locked only within the hold, and only as long as another sale's draw takes.
            const BooksHold hold(owner);
            if (!hold)
                return false;
            try {
                if (const Reserved reserved =
                        TableIDReserve(owner, Counter::Transaction, kCounterTriesInHold);
                    reserved != Reserved::Yes) {
                    counter_locked = reserved == Reserved::Locked;
                    not_appended = &kTablID;
                } else if (lines = sale.lines; !AppendLines(owner, lines)) {
                    VOUnlockDB(kTablID);
                } else if (const qint64 id = TableID(kTransa, owner, true, Counter::Transaction); id == 0) {
                    // Only where a window's box let go of the hold meanwhile: the user has answered.
                    TakeBackNewSale(header, sale.lines, lines);
                    return false;
                } else {
                    store(id);
                    TableUnlockAll();
                    return true;
                }
            } catch (const UnitGivenUp& given) {
                given_up = given;
                TakeBackNewSale(header, sale.lines, lines);
            }
        }
        // The counter is free too, and no ID was drawn for the header.
        if (given_up         ? !AskAfterGivenUp(owner, *given_up, NotSavedText())
            : counter_locked ? !AskToWaitForRLock(kTablID, owner, NotSavedText())
                             : !AskAboutAppend(owner, *not_appended))
            return false;
    }
}

std::optional<std::vector<ExchangeLine>> ReopenSaleOrAsk(QObject* owner) {
    const table::RecNo header = kTransa->Record();
    // The sale on the counter keeps its locks until this one has all of its own: after No it stays on the
    // counter, and no other computer may change it meanwhile, to be written over by the next F10.
    const std::vector<table::RecNo> shown_header = kTransa->LockedRecords();
    const std::vector<table::RecNo> shown_lines = kTranEx->LockedRecords();
    for (;;) {
        // Kept out by another computer's latch, No leaves the sale on the counter, this one unopened.
        if (!GotoOrAsk(kTransa, header, NotOpenedText()))
            return std::nullopt;
        const Area* refused = &kTransa;
        std::vector<ExchangeLine> lines;
        // Kept out between the tries for a lock, No gives nothing as well.
        const Result<bool> header_locked = WaitForRLock(kTransa, owner, kReopenLockTries, NotOpenedText());
        if (!header_locked)
            return std::nullopt; // nothing of this sale is locked yet
        if (*header_locked) {
            PutBackStoppedChange(owner, kTransa.Number("ID").ToInt64());
            refused = nullptr;
            const Result<std::vector<ExchangeLine>> stored = StoredLines([&]() -> Status {
                if (refused)
                    return {};
                const Result<bool> line_locked =
                    WaitForRLock(kTranEx, owner, kReopenLockTries, NotOpenedText());
                if (!line_locked)
                    return line_locked.Error();
                if (!*line_locked)
                    refused = &kTranEx;
                return {};
            });
            if (!stored) {
                UnlockAllBut(kTransa, shown_header);
                UnlockAllBut(kTranEx, shown_lines);
                return std::nullopt; // M_TRANSA stands on the header still
            }
            lines = *stored;
        }
        if (!refused) {
            std::vector<table::RecNo> line_records;
            for (const ExchangeLine& line : lines)
                line_records.push_back(line.record);
            UnlockAllBut(kTransa, std::array{header});
            UnlockAllBut(kTranEx, line_records);
            return lines;
        }
        // Asked with nothing of this sale locked, since another computer may be saving it.
        const table::RecNo record = (*refused)->Record();
        UnlockAllBut(kTransa, shown_header);
        UnlockAllBut(kTranEx, shown_lines);
        // Kept out on either move, No gives nothing as the question's No does.
        if (!GotoOrAsk(*refused, record, NotOpenedText()))
            return std::nullopt;
        if (!AskToWaitForRLock(*refused, owner, NotOpenedText())) {
            std::ignore = GotoOrAsk(kTransa, header, NotOpenedText());
            return std::nullopt;
        }
    }
}

std::vector<ExchangeLine> ReopenSale(QObject* owner) {
    return ReopenSaleOrAsk(owner).value_or(std::vector<ExchangeLine>{});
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
