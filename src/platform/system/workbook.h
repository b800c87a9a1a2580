#pragma once

#include <memory>
#include <span>

#include "platform/runtime/result.h"
#include "platform/runtime/value.h"

namespace sys {

/// An .xlsx workbook of one sheet, written row by row. Numbers, dates and logics are stored as such, a
/// number with its own count of decimals. A text is always a text, even one that begins with "=".
class Workbook {
public:
    enum class Style { Plain, Bold };

    /// Characters that a sheet's name cannot hold are left out.
    explicit Workbook(const QString& sheet_name = {});
    ~Workbook();

    /// Nil, a blank text and the empty date leave their cell empty. A failure is kept for Save.
    void AddRow(std::span<const Value> cells, Style style = Style::Plain);

    /// Fits the columns to their content and puts the file in the place of any at `path`, which stays
    /// whole when this fails. Call it once; a workbook that is never saved leaves nothing behind.
    Status Save(const QString& path);

private:
    class Writer;
    std::unique_ptr<Writer> writer_;
};

} // namespace sys
