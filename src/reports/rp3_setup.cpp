#include "reports/rp3_setup.h"

#include <QRegularExpression>

#include "foundation/boxes.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "foundation/globals.h"
#include "platform/system/files.h"
#include "platform/system/launcher.h"
#include "reports/rp3_print.h"

namespace {

const QString kLaunchWord = "OPENLAYOUT";

QString DictionaryFolder() {
    return Ret_Dir("DIC");
}

/// A report that does not load has no table lines: the designer is where it gets mended.
QString DictionaryText(const QString& report_file, const QString& data_folder) {
    QStringList lines = {";Created by: " + ApplicationNameGet(), "", "[TABLES]"};
    if (RP3Runtime runtime(report_file); runtime.IsValid()) {
        runtime.SetFileLocation(data_folder);
        int number = 0;
        for (const report::Table& table : runtime.Job().layout.main.tables)
            lines.append(
                QString("RDD%1=%2,, %3, DBFCDX").arg(QString::number(++number), table.alias, table.file));
    }
    lines.append({"", ""});
    return lines.join("\r\n") + "\r\n";
}

} // namespace

bool RP3Setup(QWidget* owner, const QString& dictionary, const QString& report_file,
              const QString& data_folder) {
    if (!sys::MakeFolders(DictionaryFolder()))
        return false;
    const QString path = sys::JoinPath(DictionaryFolder(), dictionary);
    VOFErase(owner, path);
    if (!sys::ReplaceFile(path, DictionaryText(report_file, data_folder).toUtf8())) {
        BoxError(owner, Tr("Gagal membuat file : ", "Failed creating file : ") + dictionary);
        return false;
    }

    const QString designer = Ret_Dir(kDesignerFile);
    if (!sys::StartProgram(designer, {DesignCommand{LanguageGet(), dictionary, report_file}.Text()}))
        BoxMissingFile(owner, designer);
    return true;
}

QString DesignCommand::Text() const {
    return kLaunchWord + QString::number(language) + dictionary + reportFile;
}

std::optional<DesignCommand> DesignCommand::FromText(const QString& text) {
    // Nothing stands between the pieces, but a file name holds no separator or colon, and the path begins
    // with a separator or, on Windows, with a drive.
    static const QRegularExpression kPattern('^' + kLaunchWord + R"((\d)([^/\\:]+)((?:[A-Za-z]:)?[/\\].+)$)");
    const QRegularExpressionMatch match = kPattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return DesignCommand{match.captured(1).toInt(), match.captured(2), match.captured(3)};
}

std::vector<DictionaryTable> ReadDictionary(const QString& dictionary) {
    static const QRegularExpression kTableLine(R"(^RDD\d+=(.*?),, (.+), DBFCDX\r?$)",
                                               QRegularExpression::MultilineOption);
    std::vector<DictionaryTable> tables;
    if (const Result<QByteArray> text = sys::ReadFile(sys::JoinPath(DictionaryFolder(), dictionary))) {
        for (const QRegularExpressionMatch& line : kTableLine.globalMatch(QString::fromUtf8(*text)))
            tables.push_back({line.captured(1), line.captured(2)});
    }
    return tables;
}
