#pragma once

#include "platform/runtime/date.h"

/// What the step keys ask for: "+" and "-" the smallest unit, PageDown and PageUp the next larger one.
struct Step {
    int direction = 1; ///< 1 or -1
    bool large = false;
};

/// No key takes a date further back than this.
Date FloorDate();

/// By a day or a month. The last day of a month, and a day that the new month lacks, go to its last day.
Date Stepped(Date date, Step step);
/// "hh:mm:ss" by a minute or an hour, around the clock.
QString SteppedTime(const QString& time, Step step);
/// YYYYMM by a month or a year, from 190001 to 999912.
int SteppedMonth(int year_month, Step step);

/// A half-typed time as "hh:mm:ss": a single digit is units of the hour but tens of the other two, and each
/// part stops at its highest value.
QString CompletedTime(const QString& typed);
/// "hh:mm:ss" with minutes and seconds of 60 or more carried over, within one day.
QString CarriedTime(const QString& time);
