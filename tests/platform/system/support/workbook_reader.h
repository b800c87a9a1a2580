#pragma once

#include <QStringList>

/// The first sheet as openpyxl reads it: a line for each row, with "|" between its cells. A text stands in
/// single quotes, a date reads 2025-04-22, a formula begins with "formula", and an empty cell is empty.
QStringList ReadWithOpenpyxl(const QString& path);
