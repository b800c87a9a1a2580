#pragma once

#include "data/area.h"

class QObject;

/// The tables whose records carry an ID. The number is that of the counter's record in M_TABLID.
enum class Counter { Currency = 1, User, Transaction, Customer };

/// The ID of the current record. When it has none, or with `force_new`, the next free one is drawn and
/// returned, and written if the record has none. No two processes draw the same. Order and position stay; the
/// caller commits and unlocks the record. An ID too wide for its field ends the program. A counter locked
/// elsewhere past its wait asks whether to wait again, and No gives 0, with nothing drawn or written; so does
/// a refused commit of the counter, which lets go of it before it asks (LetGoOfCounter), and a missing
/// counter's record whose append another computer's latch keeps out. A counter below 0, which would give 0,
/// the ID of every blank record, gives 0 after a box that names it, and is left as it is. Where another
/// computer's latch keeps `area` out while the drawn ID is checked, the counter is let go of before the user
/// is asked, and No gives 0 with nothing written; that number is never given out.
qint64 TableID(const Area& area, QObject* owner, bool force_new, Counter counter);
qint64 TableID2(const Area& area, QObject* owner, bool force_new, Counter counter, const Area& counters);
qint64 TableID3(const Area& area, QObject* owner, bool force_new, const QString& id_field, Counter counter,
                const Area& counters = kTablID);

/// Within the books hold, for a draw that is to wait for nobody (and so ask nothing): appends the counter's
/// record where it is missing, and locks it now, waiting through `tries` pauses of half a second; the draw
/// unlocks it. Else what was refused, with nothing shown.
enum class Reserved { Yes, Locked, NotAppended };
Reserved TableIDReserve(QObject* owner, Counter counter, int tries);

/// Lets go of the counters' records, whatever their buffer holds unwritten: where another computer keeps a
/// write of the counter out, no ID is drawn, and no other computer's draw may wait for this one's lock. At
/// worst the number written before the refusal is never given out.
void LetGoOfCounter(const Area& counters = kTablID);

/// Raises the counter by one, commits it and leaves its record locked; 0 as TableID gives it.
qint64 TableIDEx(const Area& area, QObject* owner, const QString& id_field, Counter counter,
                 const Area& counters = kTablID);

/// Sets the last ID given out. False when the counter is locked elsewhere and the user would not wait again,
/// or its commit was refused (VOCommitDB).
bool TableIDUpdate(QObject* owner, Counter counter, qint64 value);
bool TableIDUpdateEx(QObject* owner, Counter counter, qint64 value, const Area& counters);
/// The last ID given out; 0 where the counter cannot be read (another computer's write keeping it out past
/// the user's patience) or gone to.
qint64 TableIDGet(QObject* owner, Counter counter);
qint64 TableIDGetEx(QObject* owner, Counter counter, const Area& counters);

/// The counter record's key text, and the table's name in the current language.
QString TableIDText(Counter counter);
QString TableIDText2(Counter counter);

/// One drawing of an ID: what the functions above and their twins in DBServer share.
struct IDDraw {
    Area area;
    QString subject; ///< names the table in the message about an ID that is too wide
    QObject* owner;
    QString id_field;
    Counter counter;
    Area counters;
    bool verify_index = true; ///< look for a taken number with the key checked, not with the bare seek

    qint64 Next() const;
    qint64 Assign(bool force_new);
};
