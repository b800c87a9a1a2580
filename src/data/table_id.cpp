#include "data/table_id.h"

#include "data/books_hold.h"
#include "data/records.h"
#include "data/table_access.h"
#include "foundation/boxes.h"
#include "foundation/call_stack.h"
#include "foundation/error_handler.h"
#include "foundation/language.h"
#include "foundation/quit.h"

namespace {

constexpr int kCounterLockTries = 100;

struct CounterName {
    QString key;
    Bilingual display;
};

CounterName NameOf(Counter counter) {
    switch (counter) {
        case Counter::Currency: return {"M_MAUANG", {"Mata Uang", "Currency"}};
        case Counter::User: return {"M_SECURI", "User Profile"};
        case Counter::Transaction: return {"M_TRANSA", {"Transaksi", "Transaction"}};
        case Counter::Customer: return {"M_PELANG", {"Pelanggan", "Customer"}};
    }
    return {"UNKNOWN", "UNKNOWN"};
}

const Bilingual kNothingSaved = {"tidak ada yang disimpan.", "nothing is saved."};

/// Appends a blank record to the counters. Where another computer's write keeps it out it asks, `ask` false
/// giving false at once for a caller within the books hold; the user's No gives false too, and so does any
/// other refusal once VOAppend has told it. None of the counters is locked while the box is up: a refused
/// append locks nothing, and every record appended before it has been let go.
bool AppendCounter(const Area& counters, QObject* owner, bool ask) {
    if (!ask)
        return VOAppend(counters, owner);
    return AppendOrAsk(counters, owner, kNothingSaved.Text());
}

/// Appends the counter's record, and those before it, when they are missing, and goes to it; false where
/// another computer's write keeps the counters out and the user would not try again (without `ask`, asking
/// nothing about an append), where a move fails (VOGoto), or where an append fails (AppendCounter).
bool GoToCounter(const Area& counters, QObject* owner, Counter counter, bool ask = true) {
    for (;;) {
        const Result<table::RecNo> count = RecordCountOrAsk(counters, kNothingSaved.Text());
        if (!count)
            return false;
        if (*count >= int(counter))
            break;
        if (!AppendCounter(counters, owner, ask))
            return false;
        VOFieldPut(counters, "TEXT_ID", TableIDText(Counter(counters->Record())));
        if (!VOCommitDB(counters) || !VOUnlockRec(counters)) {
            LetGoOfCounter(counters);
            return false;
        }
    }
    return VOGoto(counters, int(counter), false);
}

/// Refused after its tries, it asks whether to wait again. No gives false, and the caller stores nothing: a
/// form keeps what was typed, and the program goes on.
bool LockCounter(const Area& counters, QObject* owner, Counter counter) {
    return GoToCounter(counters, owner, counter) &&
           WaitForRLockOrAsk(counters, owner, kCounterLockTries, kNothingSaved.Text());
}

/// Locks the counter and stores in it what `value` makes of the last ID given out, leaving it locked; nothing
/// where the lock was refused (told), where `value` gives nothing (having told why and let go of the
/// counter), or where another computer's latch keeps the commit out and the user answered No. That question
/// comes with the counter let go of, so that no other computer's draw waits for the box; Yes goes again from
/// the counter as it then stands.
std::optional<qint64> UpdateCounter(const Area& counters, QObject* owner, Counter counter,
                                    const std::function<std::optional<qint64>(qint64 last)>& value) {
    std::optional<qint64> stored;
    const Status committed =
        TryPastOthersLatch(counters, "commit records", kNothingSaved.Text(), [&]() -> Status {
            stored.reset();
            if (!LockCounter(counters, owner, counter))
                return {};
            const std::optional<qint64> next = value(counters.Number("LAST_ID").ToInt64());
            if (!next)
                return {};
            VOFieldPut(counters, "LAST_ID", *next);
            if (const Status written = counters->Commit(); !written) {
                LetGoOfCounter(counters);
                return written;
            }
            stored = next;
            return {};
        });
    if (!committed && committed.Error().kind != Failure::InUse)
        RaiseError(committed.Error(), "Commit", &*counters);
    return committed ? stored : std::nullopt;
}

} // namespace

void LetGoOfCounter(const Area& counters) {
    counters->DropChanges();
    std::ignore = counters->UnlockAll();
}

namespace {

/// With the counter's lock held, the seek is tried once, asking nothing: a box then would keep every other
/// computer's draw waiting. Kept out by another computer's latch, the counter is let go of before the user is
/// asked (the drawn ID is stored in it already, so no other draw gives it), and No gives the refusal.
Result<bool> IsTaken(const IDDraw& draw, qint64 id) {
    const PositionGuard guard(draw.area, draw.id_field);
    if (draw.verify_index) {
        if (const Result<bool> found = SeekOrAsk(draw.area, id, {});
            found || found.Error().kind != Failure::InUse)
            return found;
        LetGoOfCounter(draw.counters);
        return SeekOrAsk(draw.area, id, kNothingSaved.Text());
    }
    const auto seek = [&] { return draw.area->Seek(id); };
    Status sought = TryInHold(seek);
    if (!sought && sought.Error().kind == Failure::InUse) {
        LetGoOfCounter(draw.counters);
        sought = TryPastOthersLatch(draw.area, "seek", kNothingSaved.Text(), seek);
        if (!sought && sought.Error().kind == Failure::InUse)
            return sought.Error();
    }
    if (!sought)
        RaiseError(sought.Error(), "Seek", &*draw.area);
    return draw.area->Found();
}

IDDraw DrawByAlias(const Area& area, QObject* owner, const QString& id_field, Counter counter,
                   const Area& counters) {
    return {area, "alias : " + area.Alias(), owner, id_field, counter, counters};
}

} // namespace

qint64 IDDraw::Next() const {
    const int width = VOFieldLen(area, id_field);
    const std::optional<qint64> id =
        UpdateCounter(counters, owner, counter, [&](qint64 last) -> std::optional<qint64> {
            const qint64 next = last + 1;
            // Nothing is ever stored under the ID 0, which every blank record has: a counter below 0 is
            // damaged, and is left as it is for a supervisor to see.
            if (next <= 0) {
                LetGoOfCounter(counters);
                BoxError(
                    owner,
                    Tr("Penghitung ID %1 di M_TABLID rusak: isinya %2, bukan ID terakhir yang diberikan.\n"
                       "Mintalah supervisor memperbaikinya.",
                       "The ID counter %1 in M_TABLID is damaged: it holds %2, not the last ID given out.\n"
                       "Have a supervisor set it right.")
                        .arg(TableIDText(counter))
                        .arg(last));
                return std::nullopt;
            }
            if (QString::number(next).size() > width) {
                VOUnlockDB(counters);
                BoxError(owner, "[TableID] Field " + TableIDText(counter) + " length reach it's limit in " +
                                    subject + " !" + CallStack());
                VOQuit();
            }
            return next;
        });
    return id.value_or(0);
}

qint64 IDDraw::Assign(bool force_new) {
    if (counters.Alias().isEmpty())
        counters = kTablID;
    const qint64 present = area.Number(id_field).ToInt64();
    if (present != 0 && !force_new)
        return present;

    qint64 id = 0;
    {
        // Waiting for the counter lets other windows run, which may move the area.
        const PositionGuard guard(area);
        for (;;) {
            id = Next();
            if (id == 0)
                break;
            const Result<bool> taken = IsTaken(*this, id);
            if (!taken) {
                id = 0; // the user answered No, with the counter let go of
                break;
            }
            if (!*taken)
                break;
        }
    }
    if (id == 0)
        return 0;
    if (present == 0 && !HoldsLock(area)) {
        if (const Status locked = area->LockRecord(); !locked)
            RaiseError(locked.Error(), "LockRecord", &*area);
    }
    if (area.Number(id_field).IsZero())
        VOFieldPut(area, id_field, id);
    VOUnlockDB(counters);
    return id;
}

qint64 TableID(const Area& area, QObject* owner, bool force_new, Counter counter) {
    return TableID3(area, owner, force_new, "ID", counter);
}

qint64 TableID2(const Area& area, QObject* owner, bool force_new, Counter counter, const Area& counters) {
    return TableID3(area, owner, force_new, "ID", counter, counters);
}

qint64 TableID3(const Area& area, QObject* owner, bool force_new, const QString& id_field, Counter counter,
                const Area& counters) {
    return DrawByAlias(area, owner, id_field, counter, counters).Assign(force_new);
}

qint64 TableIDEx(const Area& area, QObject* owner, const QString& id_field, Counter counter,
                 const Area& counters) {
    return DrawByAlias(area, owner, id_field, counter, counters).Next();
}

Reserved TableIDReserve(QObject* owner, Counter counter, int tries) {
    if (!GoToCounter(kTablID, owner, counter, /*ask=*/false))
        return Reserved::NotAppended;
    return WaitForRLock(kTablID, owner, tries) ? Reserved::Yes : Reserved::Locked;
}

bool TableIDUpdate(QObject* owner, Counter counter, qint64 value) {
    return TableIDUpdateEx(owner, counter, value, kTablID);
}

bool TableIDUpdateEx(QObject* owner, Counter counter, qint64 value, const Area& counters) {
    return UpdateCounter(counters, owner, counter, [&](qint64) { return value; }) && VOUnlockDB(counters);
}

qint64 TableIDGet(QObject* owner, Counter counter) {
    return TableIDGetEx(owner, counter, kTablID);
}

qint64 TableIDGetEx(QObject* owner, Counter counter, const Area& counters) {
    return GoToCounter(counters, owner, counter) ? counters.Number("LAST_ID").ToInt64() : 0;
}

QString TableIDText(Counter counter) {
    return NameOf(counter).key;
}

QString TableIDText2(Counter counter) {
    return NameOf(counter).display.Text();
}
