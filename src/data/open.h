#pragma once

#include <QStringList>
#include <functional>

#include "data/area.h"

/// Whether the alias is open.
bool IsOpened(const Area& area);

/// Opens the table with its own index file, whose first tag then controls, and adds `index_files` from the
/// same folder. A folder in `file` wins over `folder`. False, after a box, when the file is missing. While
/// the open is refused the user is asked to try again or to end (or, under OpenRefusalDrops, to drop the
/// open, which gives false); an empty index file or a damaged table ends the program.
bool VOOpen(const QString& file, const Area& area, const QStringList& index_files, const QString& folder,
            bool shared = true);
bool VOOpen2(const QString& file, const Area& area, const QStringList& index_files, const QString& folder,
             bool shared, bool read_only);

struct TableToOpen {
    QString file;
    QString alias;
    QStringList index_files = {};
};

/// Opens all the tables, or none.
bool VOOpenEx(const std::vector<TableToOpen>& tables, const QString& folder, bool shared = true);

/// While it lives, an open that another program keeps out, and whose No ends the program, says ahead of
/// that end what is kept: what the step before the open has done.
class [[nodiscard]] OpenRefusalKeeps {
public:
    explicit OpenRefusalKeeps(const QString& kept);
    ~OpenRefusalKeeps();
    OpenRefusalKeeps(const OpenRefusalKeeps&) = delete;
    OpenRefusalKeeps& operator=(const OpenRefusalKeeps&) = delete;

private:
    QString before_;
};

/// While it lives, an open that another program keeps out asks whether to try again, `if_not` saying what
/// No leaves, and No makes the open give false with nothing opened, where it would end the program: for a
/// command that can be left undone. A damaged table and the other failures go as without it.
class [[nodiscard]] OpenRefusalDrops {
public:
    explicit OpenRefusalDrops(const QString& if_not);
    ~OpenRefusalDrops();
    OpenRefusalDrops(const OpenRefusalDrops&) = delete;
    OpenRefusalDrops& operator=(const OpenRefusalDrops&) = delete;

    /// Whether one lives: a caller that would end the program on a failed open may then give false.
    static bool InForce();

private:
    QString before_;
};

/// While this is on, every open is exclusive whatever its caller asks. Off from the start.
void SetExclusive(bool exclusive);

/// Repairs a table that is too damaged to open, telling the user how it went, and is true when it did.
using TableRepair = std::function<bool(const QString& path)>;
/// Once set, an open that finds its table damaged offers that repair before the program ends, in the place
/// of the box that tells how to bring the table back.
void SetTableRepair(TableRepair repair);

/// Reports a damaged index file, deletes it (or all), and ends the program. The next start rebuilds them.
[[noreturn]] void VOOpenFailed(const QString& index_file, bool all_indexes, const QString& extra = {});

bool VOSetIndex(const Area& area, const QString& index_path);

/// An order that cannot be set is a recorded error and ends the program. 0 is the natural order.
bool VOSetOrder(const Area& area, const QString& tag);
bool VOSetOrder(const Area& area, int position);
/// Empty in the natural order.
QString VOOrderName(const Area& area);

/// True also when the alias is not open. An area opened by WorkArea::Open is left to its opener.
bool VOCloseArea(const Area& area);

/// The table's fields, except those named.
table::Structure VORetAllStruct(const Area& area, const QStringList& skip_fields = {});

enum class RecordKind { Rate = 1, Transaction, TransactionLine, User };

/// The current record in one line, for messages.
QString VODBDesc(const Area& area, RecordKind kind);
