#pragma once

#include <QString>

class QObject;

// A stopped change's journal names the records of the sales tables by their numbers. So whatever renumbers or
// rewrites those tables (clearing, packing, emptying, repairing, upgrading) first puts every such change
// back, and is refused while one remains.

/// Whether the file is M_TRANSA or M_TRANEX of the data folder.
bool IsSalesTable(const QString& path);

/// Puts back every stopped change of a sale, opening the sales tables of the data folder for it if they are
/// closed, and closing them again. False, after a box that names the sale, while a journal remains that
/// cannot be put back.
bool PutBackBeforeRewrite(QObject* owner);
