#include "bench/support/measure.h"

#include <benchmark/benchmark.h>

#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace {

class Collector : public benchmark::BenchmarkReporter {
public:
    explicit Collector(size_t jobs) : timings(jobs) {}

    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            timings.at(run.family_index)
                .runs.push_back({run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()});
    }

    std::vector<Timing> timings;
};

void RunJob(benchmark::State& state, const Job& job) {
    if (job.prepare)
        job.prepare();
    for (auto _ : state)
        job.timed();
}

QString Milliseconds(double ms) {
    if (ms >= 1000)
        return QString::number(ms / 1000, 'f', 2) + " s";
    return QString::number(ms, 'f', ms < 1 ? 2 : ms < 100 ? 1 : 0) + " ms";
}

void PrintRow(const QStringList& cells, bool met) {
    std::printf("%s\t%s\n", qPrintable(cells.join(u'\t')), met ? "met" : "MISSED");
    std::fflush(stdout);
}

} // namespace

Duration Timing::Percentile(int percent) const {
    const auto of = [&](double Duration::*clock) {
        std::vector<Duration> sorted = runs;
        std::ranges::sort(sorted, {}, clock);
        return sorted.at((sorted.size() * percent + 99) / 100 - 1).*clock;
    };
    return {of(&Duration::wall), of(&Duration::cpu)};
}

std::vector<Timing> TimeInTurns(int runs, const std::vector<Job>& jobs) {
    for (const Job& job : jobs)
        benchmark::RegisterBenchmark("job", RunJob, job)->Iterations(1)->Unit(benchmark::kMillisecond);
    Collector collector(jobs.size());
    for (int run = 0; run < runs; ++run)
        benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::ClearRegisteredBenchmarks();
    return collector.timings;
}

Timing Time(int runs, const Job& job) {
    return TimeInTurns(runs, {job}).front();
}

void ReportTime(const QString& what, Duration figure, double most_ms) {
    PrintRow({what, Milliseconds(figure.wall), Milliseconds(figure.cpu), QString("%1 ms").arg(most_ms)},
             figure.wall <= most_ms);
}

void ReportRatio(const QString& what, const Timing& ours, const Timing& yardstick, double most) {
    const Duration time = ours.Median();
    const double other = yardstick.Median().wall, ratio = time.wall / other;
    PrintRow(
        {what, Milliseconds(time.wall), Milliseconds(time.cpu),
         QString("%1 x %2; is %3 x").arg(most, 0, 'f', 1).arg(Milliseconds(other)).arg(ratio, 0, 'f', 2)},
        ratio <= most);
}

void ReportMegabytes(const QString& what, double figure, double most) {
    PrintRow({what, QString::number(figure, 'f', 1) + " MB", "-", QString("%1 MB").arg(most)},
             figure <= most);
}

void ReportBuilds(const QString& what, const Timing& linux_build, const Timing& windows_build) {
    const double ours = linux_build.Median().wall, theirs = windows_build.Median().wall;
    std::printf("%s\t%s\t%s\t%s x\n", qPrintable(what), qPrintable(Milliseconds(ours)),
                qPrintable(Milliseconds(theirs)), qPrintable(QString::number(theirs / ours, 'f', 2)));
    std::fflush(stdout);
}
