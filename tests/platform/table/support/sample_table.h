#pragma once

#include <gmock/gmock.h>

#include "platform/table/work_area.h"
#include "tests/platform/runtime/support/results.h"
#include "tests/platform/system/support/sandbox.h"

/// The content of one record of the sample table.
struct SampleRow {
    int id = 0;
    QString name = {};
    Date day = {};
    QString note = {};
    bool deleted = false;

    bool operator==(const SampleRow&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const SampleRow& row);
};

/// A small table with a memo field, in a sandbox of its own, for the tests of the engine.
class SampleTable {
public:
    using Area = std::unique_ptr<table::WorkArea>;
    static constexpr table::OpenOptions kExclusive{.share = sys::Share::Exclusive};
    static constexpr int kNameLength = 60;

    /// ID, by number; NAME, in upper case, without the blank ones; DAY, descending.
    static const std::vector<table::Tag>& Tags();

    /// Appends the rows, and then builds the tags.
    explicit SampleTable(const std::vector<SampleRow>& rows = {},
                         const std::vector<table::Tag>& tags = Tags());

    QString Path(const QString& extension = "QZ2") const { return sandbox.Path("SAMPLE." + extension); }
    Area Open(table::OpenOptions options = {}) const { return Must(table::WorkArea::Open(Path(), options)); }

    static Status Put(table::WorkArea& area, const SampleRow& row);
    /// Appends the row and unlocks it, without a commit.
    static Status Add(table::WorkArea& area, const SampleRow& row);
    static SampleRow Get(const table::WorkArea& area);
    /// All records, the deleted ones too.
    static std::vector<SampleRow> Rows(table::WorkArea& area);
    /// The record numbers from top to bottom of the controlling order.
    static std::vector<int> Walk(table::WorkArea& area);

    // What the orders must be for given rows, worked out without the engine.
    static Value KeyOf(const SampleRow& row, int order);
    static bool IsIn(const SampleRow& row, int order) { return order != 2 || !row.name.isEmpty(); }
    static bool Precedes(const std::vector<SampleRow>& rows, int order, int record, int other);
    /// Without the deleted records, unless they are asked for.
    static std::vector<int> Sorted(const std::vector<SampleRow>& rows, int order, bool with_deleted = false);
    /// Checks that each of the area's tags lists exactly its records.
    static void ExpectTagsAgree(table::WorkArea& area);

    /// Rows with many equal and similar keys, and some blank ones; the same for the same seed.
    static SampleRow RandomRow(quint32 seed);
    static std::vector<SampleRow> RandomRows(int count);

    Sandbox sandbox;
};
