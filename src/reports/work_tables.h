#pragma once

#include "data/area.h"
#include "foundation/language.h"

class Window;

// The flat tables that a report reads in the place of the live ones. Each is created anew in `folder`, which
// must exist. A builder touches nothing while the owner's lContinueProcess is false; that, or a failure
// (which shows a box), gives false.

/// What No leaves where another computer's latch keeps what a work table copies out: the builder makes
/// nothing more and gives false, so that no report is made from fewer records or zero amounts.
inline const Bilingual kReportNotMade = {"laporan tidak dibuat.", "the report is not made."};

inline const Area kQZTransa = "QZTRANSA"; ///< one record for each movement of a currency

/// QZKONTRO.DBF: one record with the office, the user, the base currency, the period and the time of
/// building. `folder` ends in a separator.
bool RepDB_Kontro(Window& owner, const QString& folder, int language, Date first_day, Date last_day,
                  const Decimal& value);
/// QZMAUANG.DBF: the currencies, on request with that day's opening cash as far as the user may see it.
bool RepDB_MaUang(Window& owner, const QString& folder, bool with_opening_cash, Date day);
/// QZTRANSA.DBF, empty. It is left open as kQZTransa, exclusively, for the caller to fill and close.
bool RepDB_TransaPre(Window& owner, const QString& folder);

/// Appends the columns that tell who created, changed and printed a record, and when.
bool RepDB_Security_Add(QObject* owner, table::Structure& structure);
/// Fills them in the current record of `target` from that of `source`, as printed now by the active user.
/// False, `target` left alone, where another computer's latch keeps the users' names out on No.
bool RepDB_Security_Write(const Area& target, const Area& source);
