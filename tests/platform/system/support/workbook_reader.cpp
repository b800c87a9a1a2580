#include "tests/platform/system/support/workbook_reader.h"

#include "tests/platform/system/support/run_program.h"

QStringList ReadWithOpenpyxl(const QString& path) {
    static constexpr char kScript[] = R"(
import sys, openpyxl
def show(cell):
    if cell.value is None: return ''
    if cell.data_type == 'f': return 'formula ' + cell.value
    if cell.data_type == 's': return "'" + cell.value + "'"
    return str(cell.value.date() if cell.is_date else cell.value)
for row in openpyxl.load_workbook(sys.argv[1]).active.iter_rows():
    print('|'.join(map(show, row)).rstrip('|'))
)";
    return QString::fromUtf8(OutputOf("/usr/bin/python3", {"-X", "utf8", "-c", kScript, path}))
        .chopped(1)
        .split('\n');
}
