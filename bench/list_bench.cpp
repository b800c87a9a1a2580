// Filling, sorting and searching a list that is on screen, and how each grows with the number of rows.

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QRandomGenerator>

#include "ui/lists/list_view.h"

namespace {

struct SalesList : ListView {
    SalesList() {
        NewLVColumn("NAME", "Name", 20);
        NewLVColumn("DAY", "Day", 8);
        NewLVColumn("AMOUNT", "Amount", 12, kColumnRight);
        AddLVRecNoColumn();
        resize(640, 480);
        show();
    }

    void Fill(qint64 rows) {
        QRandomGenerator random(1);
        DeleteAll();
        for (int record = 1; record <= rows; ++record) {
            AddItem({{"NAME", "Customer " + QString::number(random.generate())},
                     {"DAY", Date(2024, 1, 1) + random.bounded(365)},
                     {"AMOUNT", Decimal::FromUnits(random.generate(), 2)},
                     {kRecNoKey, record}});
        }
        QApplication::processEvents();
    }
};

void Fill(benchmark::State& state) {
    SalesList list;
    for (auto _ : state) {
        list.Fill(state.range());
    }
    state.SetComplexityN(state.range());
}

void Sort(benchmark::State& state) {
    SalesList list;
    list.Fill(state.range());
    for (bool by_name = true; auto _ : state) {
        list.Sorting(std::exchange(by_name, !by_name) ? "NAME" : "AMOUNT");
        QApplication::processEvents();
    }
    state.SetComplexityN(state.range());
}

void FindLast(benchmark::State& state) {
    SalesList list;
    list.Fill(state.range());
    const Value name = list.aDataLV().back().cells.front();
    for (auto _ : state) {
        list.FindValueEx(name, "NAME", {.partial = true, .ignore_case = true});
        QApplication::processEvents();
    }
    state.SetComplexityN(state.range());
}

void Sizes(benchmark::internal::Benchmark* run) {
    run->DenseRange(100'000, 400'000, 100'000)->Iterations(4)->Complexity()->Unit(benchmark::kMillisecond);
}

BENCHMARK(Fill)->Apply(Sizes);
BENCHMARK(Sort)->Apply(Sizes);
BENCHMARK(FindLast)->Apply(Sizes);

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
