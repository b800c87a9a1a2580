// The table engine beside SQLite, on the transaction headers with their four indexes. A read is that of a
// list's row: the ID, the name and an amount.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "bench/support/measure.h"
#include "bench/support/sqlite_books.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/table/work_area.h"

namespace {

constexpr int kSeeks = 20'000;

/// Works on a table of its own, with the headers of the books as they were generated: the benchmarks before
/// this one have stored sales in the books, which SQLite's copy of them, made earlier, does not hold.
class Ours {
public:
    explicit Ours(int sales) {
        Require(QFile::copy(TablePath(sales, kTransa), path_), "a copy of the table");
        {
            const auto alone = table::WorkArea::Open(path_, {.share = sys::Share::Exclusive});
            Require(alone);
            Require((*alone)->Zap());
            for (int index = 0; index < sales; ++index)
                Append(**alone, GeneratedHeader(sales, index));
            Require((*alone)->Commit());
        }
        Open();
        BuildIndexes();
        // Written just now, the table is still waiting in the system's cache: its write-back must not run
        // under the timings, this side's or SQLite's.
        for (const QString& path : {path_, sys::WithExtension(path_, ".CDX")}) {
            const auto file = sys::Disk().Open(path, {.access = sys::Access::ReadWrite});
            Require(file && (*file)->Sync(), "the table on the disk");
        }
    }

    void Open() {
        area_.reset();
        auto area = table::WorkArea::Open(path_);
        Require(area);
        area_ = std::move(*area);
    }

    void BuildIndexes() {
        Require(area_->CreateTags(TagsOf(kTransa)));
        Open(); // closing puts the index on the disk
    }

    void DropIndexes() {
        area_.reset();
        Require(sys::Disk().Remove(sys::WithExtension(path_, ".CDX")));
        Open();
    }

    void SeekAndRead(int id) {
        Require(area_->SetOrder(u"ID"));
        Require(area_->Seek(id));
        Read();
    }

    int ScanByTime() {
        Require(area_->SetOrder(u"TGL_PKL"));
        int count = 0;
        for (Require(area_->GoTop()); !area_->Eof(); Require(area_->Skip()), ++count)
            Read();
        return count;
    }

    void AppendDurably(const Record& record) {
        Append(*area_, record);
        Require(area_->Commit());
        Require(area_->UnlockAll());
    }

private:
    void Read() const {
        static const int fields[] = {area_->FieldPos(u"ID"), area_->FieldPos(u"PEL_NAMA"),
                                     area_->FieldPos(u"MU_KEN01")};
        for (const int field : fields)
            benchmark::DoNotOptimize(area_->Get(field));
    }

    const QTemporaryDir folder_{sys::JoinPath(QDir::currentPath(), "table-XXXXXX")};
    const QString path_ = folder_.filePath(TableFileName(kTransa));
    std::unique_ptr<table::WorkArea> area_;
};

class Sqlite {
public:
    void BuildIndexes() { books_.BuildIndexes({kTransa.Alias()}); }
    void DropIndexes() { books_.DropIndexes({kTransa.Alias()}); }
    void SeekAndRead(int id) {
        sqlite3_bind_int(seek_.get(), 1, id);
        Require(ReadAll(seek_.get()) == 1, "one row");
    }
    int ScanByTime() { return ReadAll(scan_.get()); }
    void AppendDurably(const Record& record) { books_.Insert(kTransa, record); }

private:
    static int ReadAll(sqlite3_stmt* statement) {
        int count = 0;
        for (; sqlite3_step(statement) == SQLITE_ROW; ++count) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            benchmark::DoNotOptimize(sqlite3_column_int64(statement, 0));
            benchmark::DoNotOptimize(QString::fromUtf8(name));
            benchmark::DoNotOptimize(sqlite3_column_int64(statement, 2));
        }
        sqlite3_reset(statement);
        return count;
    }

    SqliteBooks::Statement Select(const QString& tag, const QString& rest) {
        return books_.Prepare("SELECT ID, PEL_NAMA, MU_KEN01 FROM M_TRANSA INDEXED BY M_TRANSA_" + tag +
                              " WHERE " + SqliteBooks::kComplete + rest);
    }

    SqliteBooks books_;
    const SqliteBooks::Statement seek_ = Select("ID", " AND ID = ?");
    const SqliteBooks::Statement scan_ = Select("TGL_PKL", " ORDER BY TANGGAL, PUKUL");
};

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const NoBoxes no_boxes;
    Sqlite sqlite;
    Ours ours(kFiveYears), few(500);

    const auto compare = [&](const QString& what, int runs, const auto& job_for) {
        const auto timings = TimeInTurns(runs, {job_for(ours), job_for(sqlite)});
        ReportRatio("Table: " + what + ", against SQLite", timings[0], timings[1], 1);
    };
    compare("20,000 seeks and reads", 9, [](auto& engine) -> Job {
        return {[&engine, random = QRandomGenerator(1)]() mutable {
            for (int seek = 0; seek < kSeeks; ++seek)
                engine.SeekAndRead(1 + random.bounded(kFiveYears));
        }};
    });
    compare("an ordered scan", 5, [](auto& engine) -> Job {
        return {[&engine] { Require(engine.ScanByTime() >= kFiveYears, "every record"); }};
    });
    compare("building its four tags", 3, [](auto& engine) -> Job {
        return {[&engine] { engine.BuildIndexes(); }, [&engine] { engine.DropIndexes(); }};
    });
    compare("a durable append", 300, [](auto& engine) -> Job {
        return {[&engine, id = 2 * kFiveYears]() mutable {
            engine.AppendDurably(HeaderRecord(++id, sys::Today()));
        }};
    });

    const auto openings = TimeInTurns(300, {{[&] { ours.Open(); }}, {[&] { few.Open(); }}});
    ReportRatio("Table: opening, against 500 records", openings[0], openings[1], kSameTime);
}
