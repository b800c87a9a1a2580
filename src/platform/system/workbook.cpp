#include "platform/system/workbook.h"

#include <xlsxwriter.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/runtime/text.h"
#include "platform/system/files.h"
#include "platform/system/native.h"

namespace sys {
namespace {

constexpr int kColumnPadding = 3;
constexpr int kWidestColumn = 60;
constexpr int kFirstYear = 1900; // spreadsheets know no earlier day

QByteArray SheetName(QString name) {
    static const QRegularExpression kForbidden(R"([\[\]:*?/\\'])");
    name = name.remove(kForbidden).left(LXW_SHEETNAME_MAX).trimmed();
    return name.isEmpty() ? "Sheet1" : name.toUtf8();
}

/// Whole numbers are mostly IDs and counts, which read better without grouping.
QByteArray NumberFormat(const Decimal& number) {
    return number.Decimals() == 0 ? "0" : "#,##0." + QByteArray(number.Decimals(), '0');
}

} // namespace

/// The library opens its files itself, through the C library's narrow calls, so it writes a draft in a
/// folder of our own, named as those calls take it, and the file goes into place through our own calls,
/// whatever its name.
class Workbook::Writer {
public:
    explicit Writer(const QString& sheet_name) {
        std::optional<QByteArray> folder = folder_.isValid() ? NarrowPath(folder_.path()) : std::nullopt;
        if (!folder) {
            failure_ =
                Failure{Failure::Io, "The workbook's temporary folder has no name that its library can use",
                        folder_.path()};
            return;
        }
        lxw_workbook_options options{.constant_memory = LXW_TRUE, .tmpdir = folder->data()};
        book_.reset(workbook_new_opt((*folder + "/draft.xlsx").constData(), &options));
        if (book_)
            sheet_ = workbook_add_worksheet(book_.get(), SheetName(sheet_name).constData());
        if (!sheet_)
            error_ = LXW_ERROR_CREATING_TMPFILE;
    }

    void AddRow(std::span<const Value> cells, Style style) {
        if (failure_)
            return;
        widths_.resize(std::max(widths_.size(), cells.size()));
        for (size_t column = 0; column < cells.size() && !error_; ++column) {
            error_ = Write(static_cast<lxw_col_t>(column), cells[column], style);
            widths_[column] = std::max(widths_[column], RTrim(cells[column].ToText()).size());
        }
        ++row_;
    }

    Status Save(const QString& path) {
        if (failure_)
            return *failure_;
        for (lxw_col_t column = 0; column < widths_.size() && !error_; ++column) {
            const int width = std::min<int>(widths_[column] + kColumnPadding, kWidestColumn);
            error_ = worksheet_set_column(sheet_, column, column, width, nullptr);
        }
        if (!error_)
            error_ = workbook_close(book_.release());
        if (error_)
            return Failure{Failure::Io, lxw_strerror(error_), path};

        const Result<QByteArray> draft = ReadFile(DraftPath());
        VU_TRY(draft);
        return ReplaceFile(path, *draft);
    }

private:
    QString DraftPath() const { return folder_.filePath("draft.xlsx"); }

    lxw_error Write(lxw_col_t column, const Value& value, Style style) {
        if (value.IsNumber()) {
            const Decimal number = value.AsNumber();
            return worksheet_write_number(sheet_, row_, column, number.ToDouble(),
                                          Format(NumberFormat(number), style));
        }
        if (value.IsLogic())
            return worksheet_write_boolean(sheet_, row_, column, value.AsLogic(), Format("General", style));
        if (value.IsEmpty())
            return LXW_NO_ERROR;
        if (value.IsDate() && value.AsDate().Year() >= kFirstYear) {
            const Date date = value.AsDate();
            lxw_datetime day{.year = date.Year(), .month = date.Month(), .day = date.Day()};
            return worksheet_write_datetime(sheet_, row_, column, &day, Format("dd/mm/yyyy", style));
        }
        return worksheet_write_string(sheet_, row_, column, RTrim(value.ToText()).toUtf8().constData(),
                                      Format("@", style));
    }

    lxw_format* Format(const QByteArray& pattern, Style style) {
        lxw_format*& format = formats_[{pattern, style}];
        if (!format) {
            format = workbook_add_format(book_.get());
            format_set_num_format(format, pattern.constData());
            if (style == Style::Bold)
                format_set_bold(format);
        }
        return format;
    }

    QTemporaryDir folder_;
    // Closing is the only way to make the library release its own temporary files.
    std::unique_ptr<lxw_workbook, decltype(&workbook_close)> book_{nullptr, workbook_close};
    lxw_worksheet* sheet_ = nullptr;
    std::map<std::pair<QByteArray, Style>, lxw_format*> formats_;
    std::vector<qsizetype> widths_;
    lxw_row_t row_ = 0;
    lxw_error error_ = LXW_NO_ERROR;
    std::optional<Failure> failure_;
};

Workbook::Workbook(const QString& sheet_name) : writer_(std::make_unique<Writer>(sheet_name)) {}

Workbook::~Workbook() = default;

void Workbook::AddRow(std::span<const Value> cells, Style style) {
    writer_->AddRow(cells, style);
}

Status Workbook::Save(const QString& path) {
    return writer_->Save(path);
}

} // namespace sys
