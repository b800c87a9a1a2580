#pragma once

#include "data/area.h"
#include "data/index_definitions.h"
#include "data/progress_view.h"

// Each of these adds one tag, over all the area's records, to the index file, and keeps the windows alive
// meanwhile. A table of up to 100 records shows no progress. A failure shows a box and gives false; a text
// that does not compile is a recorded error.

/// For the rebuild of the indexes. `view` may be null.
bool IndexCreateOrder(const Area& area, QObject* owner, ProgressView* view, const IndexOrder& order,
                      const QString& index_path);
/// The same for several tags, which take one pass over the table together. Its steps are paced by time.
bool IndexCreateOrders(const Area& area, QObject* owner, ProgressView* view, const IndexOrders& orders,
                       const QString& index_path);
/// For work tables. Without a view it opens a progress box of its own.
bool VOCreateOrderEx(const Area& area, QObject* owner, ProgressView* view, const IndexOrder& order,
                     const QString& index_path);
bool VOCreateOrder(const QString& alias, QObject* owner, ProgressView* view, const IndexOrder& order,
                   const QString& index_path);

/// One step of IndexCreateOrder, and one of VOCreateOrderEx. Always true, so that they can be conditions.
bool IndexProgress(ProgressView* view, table::RecNo record, table::RecNo count);
bool MyIndexProgress(ProgressView* view, table::RecNo record, table::RecNo count);

/// Opens a progress box, which closes when it is destroyed. The window framework plugs this in.
using ProgressBoxOpener = std::function<std::unique_ptr<ProgressView>(QObject* owner)>;
void SetProgressBoxOpener(ProgressBoxOpener opener);
