#pragma once

#include <QString>

/// The "PROGRAMMER INFORMATION" block that ends an error box: up to 15 routines with their lines, and the
/// title line. It begins with two line breaks. Level 1 lists the calling routine first, 2 its caller.
QString CallStackEx(int level = 1);
/// The same, also put on the clipboard.
QString CallStack(int level = 1);
