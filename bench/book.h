#pragma once

// The tables on which the benchmarks run.

#include "data/index_definitions.h"
#include "data/tables.h"
#include "platform/system/files.h"
#include "platform/table/aliases.h"

using Record = std::vector<std::pair<QString, Value>>;

inline constexpr int kLinesPerSale = 2;
inline constexpr int kSalesPerDay = 300;
inline const Date kFirstDay(2020, 1, 1);

void Require(const auto& outcome) {
    if (!outcome)
        qFatal("%s", qPrintable(outcome.Error().text));
}

/// Creates, fills and indexes the table, and leaves it closed.
inline void MakeTable(const QString& folder, const InitDBTable& definition, int records = 0,
                      const std::function<Record(int)>& record = {}) {
    const QString path = sys::JoinPath(folder, definition.FileName());
    Require(table::Create(path, definition.TableStruct()));
    const auto opened = table::WorkArea::Open(path, {.share = sys::Share::Exclusive});
    Require(opened);
    table::WorkArea& area = **opened;
    for (int i = 0; i < records; ++i) {
        Require(area.Append());
        for (const auto& [field, value] : record(i))
            Require(area.Put(field, value));
    }
    std::vector<table::Tag> tags;
    for (const IndexOrder& order : DBIndex::For(definition.TableAlias()))
        tags.push_back(order.ToTag());
    if (!tags.empty())
        Require(area.CreateTags(tags));
    Require(area.Commit());
}

/// MakeTable, and opens it as the program does.
inline void MakeAndOpen(const QString& folder, const InitDBTable& definition, int records = 0,
                        const std::function<Record(int)>& record = {}) {
    MakeTable(folder, definition, records, record);
    Require(table::Use(sys::JoinPath(folder, definition.FileName()), definition.TableAlias()));
}

/// The settings, one user with the ID 1, and that many of his purchases of USD, from kFirstDay on.
inline void MakeBook(const QString& folder, int sales) {
    MakeTable(folder, InitDB_Kontro(), 1, [](int) -> Record {
        return {{"NAMA", "Valas Sentosa"},
                {"ALAMAT", "Jl. Merdeka 1, Jakarta"},
                {"NPWP", "01.234.567.8-901.000"}};
    });
    MakeTable(folder, InitDB_Securi(), 1, [](int) -> Record { return {{"ID", 1}, {"USER", "SARI"}}; });
    MakeTable(folder, InitDB_Transa(), sales, [](int i) -> Record {
        return {{"ID", i + 1},
                {"TANGGAL", kFirstDay + i / kSalesPerDay},
                {"PUKUL", "10:30:00"},
                {"INPUT_OLEH", 1},
                {"DBF_VLD", "MTST"}};
    });
    MakeTable(folder, InitDB_TranEx(), sales * kLinesPerSale, [](int i) -> Record {
        return {{"TRANSA_ID", i / kLinesPerSale + 1},
                {"MU_DARI", "USD"},
                {"MU_DARI_N", 100},
                {"MU_KURS", 15250},
                {"MU_KE", "IDR"},
                {"MU_KE_N", 1525000},
                {"DBF_VLD", "MTST"}};
    });
}
