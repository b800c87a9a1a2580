// The table engine beside SQLite (rollback journal, synchronous FULL), on the same transaction headers
// with the same four indexes. Ends with our time over SQLite's for each job.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

#include "data/index_definitions.h"
#include "data/tables.h"
#include "platform/table/work_area.h"

namespace {

constexpr int kRecords = 500'000, kFewRecords = 500, kPerDay = 300;

void Check(const auto& outcome) {
    if (!outcome)
        qFatal("%s", qPrintable(outcome.Error().text));
}

const table::Structure& Fields() {
    static const table::Structure fields = InitDB_Transa().TableStruct();
    return fields;
}

/// The fields that a sale fills; the others stay blank. Every third sale has a note.
std::map<QString, Value> Sale(int id) {
    QRandomGenerator random(id);
    const Date day = Date(2020, 1, 1) + id / kPerDay;
    const QString time = QTime(8, 0).addSecs(id % kPerDay * 100).toString();
    const auto words = [&](const char* text) {
        return QString("%1 %2").arg(text).arg(random.bounded(100'000));
    };
    const auto amount = [&] { return Decimal::FromUnits(random.bounded(1'000'000'000), 2); };
    return {{"ID", id},
            {"TANGGAL", day},
            {"PUKUL", time},
            {"PEL_NAMA", words("Customer")},
            {"PEL_ALAMAT", words("Jalan Merdeka Barat, Jakarta Pusat")},
            {"CATATAN", id % 3 == 0 ? words("note") : QString()},
            {"MU_DARI_01", "USD"},
            {"MU_KE_01", "IDR"},
            {"MU_DARIN01", amount()},
            {"MU_KEN01", amount()},
            {"INPUT_OLEH", 1},
            {"TGL_INPUT", day},
            {"JAM_INPUT", time},
            {"DBF_VLD", "MTST"}};
}

/// The jobs that are timed. A read is that of a list's row: the ID, the name and an amount.
class Engine {
public:
    virtual ~Engine() = default;
    virtual void BuildIndexes() = 0;
    virtual void DropIndexes() = 0;
    virtual void SeekAndRead(int id) = 0;
    virtual int ScanByTime() = 0;
    virtual void AppendDurably(int id) = 0;
};

class Ours final : public Engine {
public:
    Ours(const QString& folder, int records) : base_(folder + QString("/T%1").arg(records)) {
        Check(table::Create(base_ + ".QZ2", Fields()));
        Open({.share = sys::Share::Exclusive});
        for (int id = 1; id <= records; ++id)
            Append(id);
        Check(area_->Commit());
        BuildIndexes();
        Open();
    }

    void Open(table::OpenOptions options = {}) {
        area_.reset();
        auto area = table::WorkArea::Open(base_ + ".QZ2", options);
        Check(area);
        area_ = std::move(*area);
    }

    void BuildIndexes() override {
        std::vector<table::Tag> tags;
        for (const IndexOrder& order : DBIndex::Index_M_Transa())
            tags.push_back(order.ToTag());
        Check(area_->CreateTags(tags));
        Open(); // closing puts the index on the disk
    }

    void DropIndexes() override {
        area_.reset();
        Check(sys::Disk().Remove(base_ + ".CDX"));
        Open();
    }

    void SeekAndRead(int id) override {
        Check(area_->SetOrder(u"ID"));
        Check(area_->Seek(id));
        Read();
    }

    int ScanByTime() override {
        Check(area_->SetOrder(u"TGL_PKL"));
        int count = 0;
        for (Check(area_->GoTop()); !area_->Eof(); Check(area_->Skip()), ++count)
            Read();
        return count;
    }

    void AppendDurably(int id) override {
        Append(id);
        Check(area_->Commit());
        Check(area_->UnlockAll());
    }

private:
    void Append(int id) {
        Check(area_->Append());
        for (const auto& [name, value] : Sale(id))
            Check(area_->Put(name, value));
    }

    void Read() const {
        static const int fields[] = {area_->FieldPos(u"ID"), area_->FieldPos(u"PEL_NAMA"),
                                     area_->FieldPos(u"MU_KEN01")};
        for (const int field : fields)
            benchmark::DoNotOptimize(area_->Get(field));
    }

    QString base_;
    std::unique_ptr<table::WorkArea> area_;
};

/// Rows are stored as its users would: texts unpadded, amounts in cents, blank fields null.
class Sqlite final : public Engine {
public:
    explicit Sqlite(const QString& folder) {
        sqlite3* database = nullptr;
        sqlite3_open(qPrintable(folder + "/t.sqlite"), &database);
        database_.reset(database);
        QStringList columns, parameters;
        for (const table::Field& field : Fields()) {
            columns << field.name + (field.type == table::FieldType::Number ? " INTEGER" : " TEXT");
            parameters << ":" + field.name;
        }
        Run("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL; CREATE TABLE t(" + columns.join(',') +
            ")");
        insert_ = Prepare("INSERT INTO t VALUES(" + parameters.join(',') + ")");
        Run("BEGIN");
        for (int id = 1; id <= kRecords; ++id)
            AppendDurably(id);
        Run("COMMIT");
        BuildIndexes();
        const QString select = "SELECT ID, PEL_NAMA, MU_KEN01 FROM t INDEXED BY ";
        seek_ = Prepare(select + "by_id WHERE ID = ? AND " + kComplete);
        scan_ = Prepare(select + "by_time WHERE " + kComplete + " ORDER BY TANGGAL, PUKUL");
    }

    void BuildIndexes() override {
        Run(QString("BEGIN; CREATE INDEX by_id ON t(ID) WHERE %1; CREATE INDEX by_day ON t(TANGGAL) WHERE %1;"
                    "CREATE INDEX by_time ON t(TANGGAL, PUKUL) WHERE %1;"
                    "CREATE INDEX by_note ON t(upper(CATATAN), TANGGAL, PUKUL) WHERE %1 AND CATATAN <> '';"
                    "COMMIT")
                .arg(kComplete));
    }

    void DropIndexes() override {
        Run("DROP INDEX by_id; DROP INDEX by_day; DROP INDEX by_time; DROP INDEX by_note");
    }

    void SeekAndRead(int id) override {
        sqlite3_bind_int(seek_.get(), 1, id);
        ReadAll(seek_.get());
    }

    int ScanByTime() override { return ReadAll(scan_.get()); }

    void AppendDurably(int id) override {
        for (const auto& [name, value] : Sale(id)) {
            const int at = sqlite3_bind_parameter_index(insert_.get(), qPrintable(":" + name));
            if (value.IsNumber()) {
                sqlite3_bind_int64(insert_.get(), at, static_cast<qint64>(value.AsNumber().Unscaled()));
            } else {
                const QString text = value.IsDate() ? value.AsDate().ToSortable() : value.AsText();
                sqlite3_bind_text(insert_.get(), at, qPrintable(text), -1, SQLITE_TRANSIENT);
            }
        }
        ReadAll(insert_.get());
    }

private:
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;
    static constexpr char kComplete[] =
        "ID <> 0 AND TGL_HAPUS IS NULL AND TANGGAL <> '' AND DBF_VLD = 'MTST'";

    void Require(int code) const {
        if (code != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(database_.get()));
    }

    void Run(const QString& sql) {
        Require(sqlite3_exec(database_.get(), qPrintable(sql), nullptr, nullptr, nullptr));
    }

    Statement Prepare(const QString& sql) {
        sqlite3_stmt* statement = nullptr;
        Require(sqlite3_prepare_v2(database_.get(), qPrintable(sql), -1, &statement, nullptr));
        return {statement, sqlite3_finalize};
    }

    int ReadAll(sqlite3_stmt* statement) {
        int count = 0;
        for (; sqlite3_step(statement) == SQLITE_ROW; ++count) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            benchmark::DoNotOptimize(sqlite3_column_int64(statement, 0));
            benchmark::DoNotOptimize(QString::fromUtf8(name));
            benchmark::DoNotOptimize(sqlite3_column_int64(statement, 2));
        }
        Require(sqlite3_reset(statement));
        return count;
    }

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_{nullptr, sqlite3_close};
    Statement insert_{nullptr, sqlite3_finalize}, seek_{nullptr, sqlite3_finalize},
        scan_{nullptr, sqlite3_finalize};
};

void SeekAndRead(benchmark::State& state, Engine* engine) {
    static QRandomGenerator random(1);
    for (auto _ : state)
        engine->SeekAndRead(1 + random.bounded(kRecords));
}

void OrderedScan(benchmark::State& state, Engine* engine) {
    for (auto _ : state) {
        if (engine->ScanByTime() < kRecords)
            state.SkipWithError("the scan missed records");
    }
}

void BuildAllTags(benchmark::State& state, Engine* engine) {
    for (auto _ : state) {
        state.PauseTiming();
        engine->DropIndexes();
        state.ResumeTiming();
        engine->BuildIndexes();
    }
}

void DurableAppend(benchmark::State& state, Engine* engine) {
    static int id = kRecords;
    for (auto _ : state)
        engine->AppendDurably(++id);
}

void Open(benchmark::State& state, Ours* engine) {
    for (auto _ : state)
        engine->Open();
}

/// Keeps each benchmark's best time. They come in pairs: what is measured, then its yardstick.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        const auto best = std::ranges::min_element(runs, {}, &Run::GetAdjustedRealTime);
        if (best->run_type == Run::RT_Aggregate)
            return;
        ConsoleReporter::ReportRuns({*best});
        times_.emplace_back(best->run_name.function_name, best->GetAdjustedRealTime());
    }

    void Finalize() override {
        std::puts("");
        for (size_t i = 0; i + 1 < times_.size(); i += 2) {
            std::printf("%-24s over %-24s %.2f\n", times_[i].first.c_str(), times_[i + 1].first.c_str(),
                        times_[i].second / times_[i + 1].second);
        }
    }

private:
    std::vector<std::pair<std::string, double>> times_;
};

void Register(const std::string& name, auto job, auto* engine) {
    benchmark::RegisterBenchmark(name.c_str(), job, engine)
        ->UseRealTime()
        ->Repetitions(3)
        ->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const QTemporaryDir folder(QDir::current().filePath("table_bench"));
    Ours ours(folder.path(), kRecords), few(folder.path(), kFewRecords);
    Sqlite sqlite(folder.path());

    const std::pair<std::string, void (*)(benchmark::State&, Engine*)> jobs[] = {
        {"SeekAndRead", SeekAndRead},
        {"OrderedScan", OrderedScan},
        {"BuildAllTags", BuildAllTags},
        {"DurableAppend", DurableAppend}};
    for (const auto& [name, job] : jobs) {
        Register(name + "/ours", job, &ours);
        Register(name + "/sqlite", job, &sqlite);
    }
    Register("Open/500000", Open, &ours);
    Register("Open/500", Open, &few);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
}
