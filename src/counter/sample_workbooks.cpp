#include "counter/sample_workbooks.h"

#include <QDesktopServices>
#include <QUrl>

#include "data/db_kontro.h"
#include "foundation/file_operations.h"
#include "foundation/user_interface.h"
#include "platform/system/files.h"
#include "platform/system/workbook.h"
#include "ui/framework/win_process.h"

namespace {

using Row = std::vector<Value>;

const QString kExtension = ".xlsx";

Row SampleRow() {
    return {1, Date(2000, 1, 1), "USD", 100, 10'000};
}

/// Empty when the user gives up.
QString AskWorkbookPath(QWidget* owner) {
    const QString caption = Tr("Isikan nama file Excel", "Type Excel File Name");
    const QString typed =
        TheUser().AskPath({FileRequest::Save, owner, caption, "Export" + kExtension, "Excel (*.xlsx)"});
    if (typed.isEmpty() || typed.endsWith(kExtension, Qt::CaseInsensitive))
        return typed;
    // The dialog has asked only about the name as it was typed.
    const QString path = VOChangeExtFile(typed, kExtension);
    return !VOFile(path) ||
                   BoxAsk(owner, caption, Tr("Timpa file ", "Replace file ") + sys::Shown(path) + " ?")
               ? path
               : QString();
}

void Export(QWidget* owner, const std::vector<Row>& rows) {
    const QString path = AskWorkbookPath(owner);
    if (path.isEmpty())
        return;

    WinProcess box(owner);
    box.Show();
    box.ShowInfo("Export To XLS/Excel file ...");
    sys::Workbook workbook("Vantrel");
    for (const Row& row : rows)
        workbook.AddRow(row);
    const Status saved = workbook.Save(path);
    box.EndDialog();

    if (!saved)
        return BoxError(owner, Tr("Gagal membuat file : ", "Failed creating file : ") + sys::Shown(path) +
                                   "\r\n" + saved.Error().text);
    BoxInfo(owner, Tr("Berhasil...", "Successfully..."),
            Tr("Export berhasil...\r\nLokasi File Export: \r\n",
               "Export Successfully...\r\nFile Export Location: \r\n") +
                sys::Shown(path));
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace

void Menu_ExportRincianSQL(QWidget* owner) {
    Export(owner, {SampleRow()});
}

void Menu_ExportRincianADO(QWidget* owner) {
    constexpr int kNameRow = 2, kSampleRow = 8;
    std::vector<Row> rows(kSampleRow);
    rows[kNameRow - 1] = {Value(), DBKontroGet().cNama.trimmed().toUpper()};
    rows[kSampleRow - 1] = SampleRow();
    Export(owner, rows);
}
