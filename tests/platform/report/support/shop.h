#pragma once

#include "platform/report/job.h"
#include "tests/platform/system/support/sandbox.h"

/// Three small tables in a sandbox, for layouts to read.
///
///     SALE  ID  DAY     CLERK  NOTE      LINE  SALE  ITEM  AMOUNT      CLERK  ID  NAME
///           1   1 May   1      =cash           1     tea   1000.50            1   Ani
///           3   3 May   2                      3     tea   4.00               2   Budi
///           2   2 May   9                      1     rice  20.25
///           4   4 May   1      (no lines)      2     rice  300.00
///                                              2     salt  deleted
///
/// Tags: SALE has ID, DAY and LATEST (DToS(DAY), descending); LINE has SALE; CLERK has ID.
class Shop : public Sandbox {
public:
    Shop();

    /// A layout in the sandbox, given by its members.
    report::Job JobOf(const QByteArray& members) const;
};

/// A line for each line, with "|" between its cells.
QStringList TextOf(const std::vector<report::FilledLine>& lines);

/// Content of that many lines, "row 1" and so on, under a page header and over "Page n/m".
report::Content NumberedRows(int count);
