#pragma once

#include "bench/support/measure.h"
#include "counter/transaction_lines.h"
#include "counter/transaction_store.h"
#include "data/area.h"
#include "foundation/user_interface.h"
#include "platform/system/seam.h"

// The generated books on which the benchmarks run. They end today, and have two lines to a transaction, a
// customer for every ten, and rates and opening cash for every day.

inline constexpr int kFiveYears = 500'000; ///< transactions
inline constexpr int kSalesPerDay = 274;
/// What the administrator types into the login window.
inline const QString kLoginKeys = "admin\n864\n\n\n";

using Record = std::vector<std::pair<QString, Value>>;

/// The folder of the installed program with that many transactions. It is made under the current folder by
/// the first benchmark that asks for it, and serves the later ones too.
QString Books(int sales);
/// The file of a table in those books.
QString TablePath(int sales, const Area& table);

// The same ID always gives the same values. Fields that are not named stay blank.

Record HeaderRecord(int id, Date day);
/// The header of the `index`th transaction (from 0) of the books with that many, as they were generated.
Record GeneratedHeader(int sales, int index);
Record LineRecord(int id, const ExchangeLine& line);
ExchangeLine RandomLine(int seed);

/// Appends without committing.
void Append(table::WorkArea& area, const Record& record);
std::vector<table::Tag> TagsOf(const Area& table);

/// Makes these books the program's: their tables are open as after the start, and the administrator is logged
/// in.
void OpenBooks(int sales);

/// A sale of three lines to the customer of the books' first sale. Each time it is stored, it is another
/// sale. The books must be open.
struct ThreeLineSale {
    ThreeLineSale();

    BASPelanggan customer;
    Sale sale{0, customer, {}, {RandomLine(1), RandomLine(2), RandomLine(3)}};
};

/// Prints the receipt of another sale of these books, to a PDF file, on each run.
Job Receipts(int sales);

/// While it lives, a box ends the benchmark.
class NoBoxes : public UserInterface {
public:
    Reply Show(const Box& box) override { qFatal("%s", qPrintable(box.text)); }

private:
    Seam<UserInterface> seam_{*this};
};
