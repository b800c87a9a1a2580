#include "foundation/log_file.h"

#include <QCoreApplication>

#include "foundation/error_report.h"
#include "foundation/file_operations.h"
#include "foundation/folders.h"
#include "foundation/registry.h"
#include "foundation/system_info.h"
#include "platform/runtime/text.h"
#include "platform/system/clock.h"
#include "platform/system/facilities.h"
#include "platform/system/files.h"
#include "platform/system/host.h"

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr int kOpenTries = 10, kLabelWidth = 16;
/// The sub code of an error that carries an exception of the operating system.
constexpr int kSystemException = 5333;
/// Every RuntimeError is a full error, and none can be answered with a substitute value.
constexpr int kSeverity = 2;

Result<std::unique_ptr<sys::File>> OpenWithRetries(const QString& path, sys::Creation creation) {
    for (int tries = 1;; ++tries) {
        auto file = sys::Disk().Open(path, {sys::Access::ReadWrite, sys::Share::Exclusive, creation});
        if (file || file.Error().kind != Failure::InUse || tries == kOpenTries)
            return file;
        sys::TheClock().Sleep(std::chrono::milliseconds(1));
    }
}

/// The key is the web server's: it is only read, and a missing one holds no folder.
QString WebServerLogFolder() {
    const QString key = R"(SYSTEM\CurrentControlSet\Services\W3SVC\Parameters)", marker = "%SystemRoot%";
    const QString folder = MachineRegistry().GetString(key, "LogFileDirectory");
    if (const int code = MachineRegistry().LastError(); code != kRegSuccess && code != kRegNotFound)
        return {};
    if (folder.isEmpty())
        return sys::SystemLogFolder();
    const qsizetype at = folder.indexOf(marker);
    return at < 0 ? folder
                  : qEnvironmentVariable("SystemRoot", R"(c:\\winnt)") + folder.mid(at + marker.size());
}

QString Line(const QString& label, const Value& value) {
    return PadR(label, kLabelWidth) + ":" + value.ToText();
}

QString Hex(quint64 number) {
    return QString::number(number, 16).toUpper().rightJustified(8, u'0');
}

QStringList OriginLines(const RuntimeError& error) {
    const QString routine = Hex(reinterpret_cast<quintptr>(error.funcPtr));
    if (error.subCode == kSystemException)
        return {Line("ExceptionCode", Hex(quint32(error.osCode))),
                Line("ExceptionFlags", Hex(quint32(error.argType))), Line("ExceptionAddress", routine),
                Line("ParamNumber", error.argNum), Line("ExceptionInfo", Hex(error.funcSym.toUInt()))};
    return {Line("OsCode", error.systemCode ? error.systemCode : error.osCode),
            Line("ArgType", TypeName(error.argType)), Line("FuncPtr", routine), Line("ArgNum", error.argNum),
            Line("FuncSym", error.funcSym)};
}

QStringList DetailLines(const RuntimeError& error) {
    return {
        Line("Severity", kSeverity),
        Line("CanDefault", error.canDefault),
        Line("CanRetry", error.canRetry),
        Line("CanSubstitute", false),
        Line("Operation", error.operation),
        Line("Description", error.description),
        Line("FileName", error.fileName),
        Line("Tries", error.tries),
        Line("FileHandle", error.fileHandle),
        Line("SubCodeText", SubCodeText(error.subCode)),
        Line("Arg", error.arg),
        Line("ArgTypeReq", TypeName(error.argTypeReq)),
        Line("MaxSize", error.maxSize),
        Line("SubstituteType", TypeName(Value::Type::Nil)),
        Line("CallFuncSym", error.callFuncSym),
    };
}

} // namespace

LogFile::LogFile(const QString& name, bool in_web_server_folder, bool append, QString backup_name)
    : BackupName(std::move(backup_name)), Append(append), server_path_(Dir_Current_Get()) {
    QString base = name.isEmpty() ? sys::FileNameOf(QCoreApplication::applicationFilePath()) : name;
    if (in_web_server_folder)
        base = WebServerLogFolder() + u'/' + sys::FileNameOf(base);
    else if (VORetFileDir(base).isEmpty())
        base.prepend(server_path_);
    FName = sys::WithExtension(base, ".log");

    auto creation = sys::Creation::CreateIfMissing;
    if (!Append && sys::IsFile(FName)) {
        if (BackupName.isEmpty())
            BackupName = sys::WithExtension(FName, ".bak");
        // A log that could not be saved is not emptied.
        if (sys::CopyFile(FName, BackupName))
            creation = sys::Creation::Truncate;
    }
    const auto file = OpenWithRetries(FName, creation);
    Log2File = file || file.Error().kind == Failure::InUse;
}

bool LogFile::DebugMsg(const QString& text) const {
    if (Log2File)
        return Write(text);
    qDebug("%s", qUtf8Printable(text));
    return !text.isEmpty();
}

LogFile& LogFile::DumpError(const RuntimeError& error, const QString& stack) {
    const QString rule(20, u'-');
    QStringList lines{"***********************ERROR********************************",
                      QString("Qt ") + qVersion(),
                      sys::Today().ToText() + " " + sys::Time(),
                      " ",
                      "Error Object created:",
                      rule,
                      Line("SubSystem", error.subSystem),
                      Line("SubCode", error.subCode),
                      Line("GenCode", GenCodeText(error.genCode))};
    QString label = "Stack";
    for (const QString& frame : stack.split(kLineEnd, Qt::SkipEmptyParts))
        lines << Line(std::exchange(label, {}), "'" + frame + "'");
    lines << OriginLines(error) << DetailLines(error) << rule;
    Write(lines.join(kLineEnd));
    return *this;
}

QString LogFile::LogPath() const {
    const QString folder = VORetFileDir(FName);
    return folder.isEmpty() ? FName : folder.chopped(1);
}

bool LogFile::Write(const QString& lines) const {
    const auto file = OpenWithRetries(FName, sys::Creation::MustExist);
    if (!file)
        return false;
    const Result<qint64> end = (*file)->Size();
    return end && (*file)->Write(*end, (lines + kLineEnd).toUtf8());
}

QString WinDLLVersion::DLL(const QString& library) {
    if (const auto version = sys::TheFacilities().VersionOf(library)) {
        MajorVersion = version->major;
        MinorVersion = version->minor;
        Build = version->build;
        PlatformID = version->platform;
    }
    return cDLLName = library;
}

bool WinDLLVersion::IsWinNT() const {
    return PlatformID == kPlatformNt;
}
