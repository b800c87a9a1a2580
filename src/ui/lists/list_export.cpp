#include "ui/lists/list_export.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUuid>

#include "foundation/user_interface.h"
#include "platform/runtime/code_page.h"
#include "platform/system/files.h"
#include "platform/system/workbook.h"
#include "ui/framework/win_process.h"
#include "ui/lists/list_view.h"

namespace {

constexpr int kLongestName = 10, kLongestText = 254, kLongestNumber = 20, kDateLength = 8;
constexpr int kRowsPerProgress = 200;

/// What is exported: a copy, because the list may change while the progress is being shown.
struct Sheet {
    std::vector<ListViewColumn> columns;
    std::vector<std::vector<Value>> rows;
};

Sheet SheetOf(const ListView& list) {
    Sheet sheet;
    sheet.rows.resize(list.ItemCount());
    for (int place = 0; place < list.ColumnCount(); ++place) {
        const int column = list.header()->logicalIndex(place);
        if (list.isColumnHidden(column)) {
            continue;
        }
        sheet.columns.push_back(list.Columns()[column]);
        for (int row = 0; row < list.ItemCount(); ++row) {
            sheet.rows[row].push_back(list.aDataLV()[row].cells[column]);
        }
    }
    return sheet;
}

bool GoesOn(const ExportProgress& progress, int rows_done) {
    return !progress || rows_done % kRowsPerProgress != 0 || progress(rows_done);
}

/// Letters, digits and underscores, beginning with a letter, and not one of those taken.
QString FieldName(QString wish, const table::Structure& taken) {
    static const QRegularExpression kInvalid("[^A-Z0-9_]");
    wish.replace(kInvalid, "_");
    if (wish.isEmpty() || !wish.front().isLetter()) {
        wish.prepend(u'F');
    }
    QString name = wish.left(kLongestName);
    for (int number = 2; std::ranges::count(taken, name, &table::Field::name) > 0; ++number) {
        const QString suffix = u'_' + QString::number(number);
        name = wish.left(kLongestName - suffix.size()) + suffix;
    }
    return name;
}

/// The narrowest field that holds every value of the column.
table::Field FieldFor(const QString& name, const Sheet& sheet, size_t column) {
    Value::Type type = Value::Type::Nil;
    int text_length = 1, whole_digits = 1, decimals = 0;
    for (const std::vector<Value>& row : sheet.rows) {
        const Value& cell = row[column];
        if (cell.IsNil()) {
            continue;
        }
        type = type == Value::Type::Nil || type == cell.Kind() ? cell.Kind() : Value::Type::Text;
        const int length = int(cell.ToText().size());
        text_length = std::max(text_length, length);
        if (cell.IsNumber()) {
            const int own = cell.AsNumber().Decimals();
            decimals = std::max(decimals, own);
            whole_digits = std::max(whole_digits, own > 0 ? length - own - 1 : length);
        }
    }
    const int number_length = decimals > 0 ? whole_digits + 1 + decimals : whole_digits;
    if (type == Value::Type::Number && number_length <= kLongestNumber) {
        return {name, table::FieldType::Number, number_length, decimals};
    }
    if (type == Value::Type::Date) {
        return {name, table::FieldType::Date, kDateLength};
    }
    if (type == Value::Type::Logic) {
        return {name, table::FieldType::Logic, 1};
    }
    return {name, table::FieldType::Character, std::min(text_length, kLongestText)};
}

QString StorableText(const Value& value) {
    QString text = value.ToText();
    std::ranges::replace_if(
        text, [](QChar character) { return !cp850::CanHold(character); }, u'?');
    return text;
}

/// False when it was given up.
Result<bool> WriteTable(const Sheet& sheet, const QString& path, const ExportProgress& progress) {
    table::Structure fields;
    for (size_t column = 0; column < sheet.columns.size(); ++column) {
        fields.push_back(FieldFor(FieldName(sheet.columns[column].NameSym, fields), sheet, column));
    }
    VU_TRY(table::Create(path, fields));
    const auto opened = table::WorkArea::Open(path, {.share = sys::Share::Exclusive});
    VU_TRY(opened);
    table::WorkArea& area = **opened;
    for (int done = 0; const std::vector<Value>& row : sheet.rows) {
        if (!GoesOn(progress, done++)) {
            return false;
        }
        VU_TRY(area.Append());
        for (int field = 0; field < std::ssize(fields); ++field) {
            if (!row[field].IsNil()) {
                const bool is_text = fields[field].type == table::FieldType::Character;
                VU_TRY(area.Put(field + 1, is_text ? StorableText(row[field]) : row[field]));
            }
        }
    }
    VU_TRY(area.Commit());
    return true;
}

} // namespace

Status ExportToDbf(const ListView& list, const QString& path, const ExportProgress& progress) {
    // A name of its own, because creating a table also removes the index file of its base name.
    const QString draft =
        sys::JoinPath(sys::FolderOf(path), QUuid::createUuid().toString(QUuid::Id128) + ".tmp");
    const auto tidy = qScopeGuard([&] { (void)sys::Disk().Remove(draft); });
    const Result<bool> written = WriteTable(SheetOf(list), draft, progress);
    VU_TRY(written);
    return *written ? sys::Disk().Rename(draft, path) : Status();
}

Status ExportToExcel(const ListView& list, const QString& path, const ExportProgress& progress) {
    const Sheet sheet = SheetOf(list);
    std::vector<Value> captions;
    for (const ListViewColumn& column : sheet.columns) {
        captions.emplace_back(column.Caption);
    }
    sys::Workbook workbook;
    workbook.AddRow(captions, sys::Workbook::Style::Bold);
    for (int done = 0; const std::vector<Value>& row : sheet.rows) {
        if (!GoesOn(progress, done++)) {
            return {};
        }
        workbook.AddRow(row);
    }
    return workbook.Save(path);
}

void UserExport(ListView& list, ExportFormat format) {
    const bool to_dbf = format == ExportFormat::Dbf;
    const QString caption = Tr("Ekspor ke ", "Export to ") + (to_dbf ? "DBF" : "Excel");
    const QString path = TheUser().AskPath({FileRequest::Save, list.Owner(), caption,
                                            to_dbf ? "LVExport.dbf" : "LVExport.xlsx",
                                            to_dbf ? "DBF (*.dbf)" : "Excel (*.xlsx)"});
    if (path.isEmpty()) {
        return;
    }

    WinProcess box(list.Owner());
    box.ShowButtonBatal(true);
    box.Show();
    box.ShowInfo(to_dbf ? "Export To DBF file ..." : "Export To XLS/Excel file ...");
    const int count = list.ItemCount();
    const auto progress = [&](int done) {
        box.ShowRecord("Export no. " + QString::number(done));
        box.ShowStep(done, count);
        PumpEvents();
        return !box.lProsesBatal;
    };
    const Status exported = (to_dbf ? ExportToDbf : ExportToExcel)(list, path, progress);
    box.EndDialog();

    if (!exported) {
        BoxError(list.Owner(), Tr("Gagal menulis file ", "Failed writing file ") + sys::Shown(path) +
                                   " !\n\n" + exported.Error().text);
    } else if (!box.lProsesBatal) {
        BoxInfo(list.Owner(), caption,
                Tr("%1 item telah diekspor ke %2", "%1 item(s) exported to %2")
                    .arg(CellText(count), sys::Shown(path)));
    }
}
