#pragma once

#include <QString>
#include <functional>
#include <vector>

/// In milliseconds. A wall time far above the CPU time was spent waiting: for the disk, or for a busy
/// machine.
struct Duration {
    double wall, cpu;
};

/// The runs of one job.
struct Timing {
    std::vector<Duration> runs;

    Duration Percentile(int percent) const;
    Duration Median() const { return Percentile(50); }
};

struct Job {
    std::function<void()> timed;
    /// Before each run, and not timed.
    std::function<void()> prepare = {};
};

/// The jobs take turns, so that whatever else the machine does falls on all of them alike.
std::vector<Timing> TimeInTurns(int runs, const std::vector<Job>& jobs);
Timing Time(int runs, const Job& job);

// Each of these prints one row of the table, with tabs between its cells.

void ReportTime(const QString& what, Duration figure, double most_ms);
/// The ratio of the two medians is what counts.
void ReportRatio(const QString& what, const Timing& ours, const Timing& yardstick, double most);
void ReportMegabytes(const QString& what, double figure, double most);
/// A row of the Windows table: the median wall times of the two builds, and their ratio.
void ReportBuilds(const QString& what, const Timing& linux_build, const Timing& windows_build);

/// What a ratio may reach where two times should be the same.
inline constexpr double kSameTime = 1.2;

/// A benchmark that went wrong must not give a figure.
inline void Require(bool condition, const char* expected) {
    if (!condition)
        qFatal("Expected %s", expected);
}

void Require(const auto& outcome) {
    if (!outcome)
        qFatal("%s", qPrintable(outcome.Error().text));
}
