#include "foundation/error_report.h"

#include "foundation/globals.h"
#include "foundation/language.h"
#include "foundation/system_info.h"
#include "platform/runtime/text.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/process.h"
#include "platform/table/work_area.h"

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr int kLabelWidth = 17;
constexpr int kModuleWidth = 30;

QString Labelled(const QString& label, const QString& value) {
    return PadR(label, kLabelWidth) + ": " + value;
}

QString Unsigned(int number) {
    return QString::number(static_cast<quint32>(number));
}

QString YesNo(bool flag) {
    return flag ? "Yes" : "No";
}

/// The count as last read: the error may be that another copy holds the table, and the report must not
/// wait for it once more.
QString PositionOf(const table::WorkArea* area) {
    return QString("%3   Recno: %1   LastRec: %2")
        .arg(area ? area->Record() : 0)
        .arg(area ? area->LastRecordSeen() : 0)
        .arg(area ? area->Alias() : QString());
}

} // namespace

QString TypeName(Value::Type type) {
    static constexpr const char* kNames[] = {"Nil", "Number", "Text", "Date", "Logic"};
    return kNames[static_cast<int>(type)];
}

QString GenCodeText(std::optional<Failure::Kind> kind) {
    static constexpr const char* kTexts[] = {"Not found", "In use", "Corruption detected",
                                             "Input/output error", "Invalid request"};
    return kind ? kTexts[*kind] : "Program fault";
}

QString SubCodeText(int sub_code) {
    switch (sub_code) {
        case RuntimeError::kIndexAssertion: return "Assertion failed";
        case RuntimeError::kOpenFailed: return "Open failed";
        case RuntimeError::kWriteProtected: return "Write protected";
        default: return {};
    }
}

std::vector<std::pair<QString, QString>> ErrorFields(const RuntimeError& error) {
    const auto address = reinterpret_cast<quintptr>(error.funcPtr);
    return {
        {"Argument", LTrim(error.arg)},
        {"Argument Number", Unsigned(error.argNum)},
        {"Argument Type", TypeName(error.argType)},
        {"Arg Type Required", TypeName(error.argTypeReq)},
        {"Call Func Sym", error.callFuncSym},
        {"Description", error.description},
        {"DOS Error", error.OsText()},
        {"Sub Code", Unsigned(error.subCode)},
        {"Sub Code Text", SubCodeText(error.subCode)},
        {"Sub System", error.subSystem},
        {"Generated Code", GenCodeText(error.genCode)},
        {"Operation", error.operation},
        {"File Handle", Unsigned(error.fileHandle)},
        {"File Name", sys::Shown(error.fileName)},
        {"Func PTR", "0x" + QString::number(address, 16) + "  " + QString::number(address)},
        {"Func Symbol", error.funcSym},
        {"Maximum Size", Unsigned(error.maxSize)},
        {"Method Self", error.methodSelf},
    };
}

QString ErrorReport::LogRecord(const table::WorkArea* area) const {
    const QString stars(25, u'*');
    QStringList lines{stars + " ERROR " + stars,
                      Ret_Build(),
                      QString("Qt ") + qVersion(),
                      "Computer : " + VOGetComputerName(),
                      VOGetWindowsVer(),
                      sys::Today().ToText() + " " + sys::Time(),
                      "",
                      "Error message:",
                      "--------------"};
    if (error) {
        for (const auto& [label, value] : ErrorFields(*error))
            lines << Labelled(label, value);
    }
    if (!text.isEmpty())
        lines << Labelled("Error", text);
    lines << Labelled("Alias", PositionOf(area)) << "Call Stack:";
    for (const sys::StackFrame& frame : stack)
        lines << "   - " + PadR(frame.module, kModuleWidth) + ": " + frame.routine +
                     QString(" (Line: %1)").arg(frame.line);
    if (error)
        lines << Labelled("Can Default", YesNo(error->canDefault))
              << Labelled("Can Retry", YesNo(error->canRetry)) << Labelled("Tries", Unsigned(error->tries));
    const QString unread = "unknown on another thread";
    lines << Labelled("Opening File", onGuiThread ? sys::Shown(LastOpenDBGet()) : unread)
          << Labelled("Remarks", onGuiThread ? ErrorRemarkGet() : unread);
    return lines.join(kLineEnd) + kLineEnd;
}

QString ErrorReport::WindowText() const {
    // Unlike every other text, the window's are English under an unknown language code.
    QStringList lines{TrEnglishUnlessIndonesian("APLIKASI ERROR!!!", "APPLICATION ERROR!!!"), ""};
    const QString description = TrEnglishUnlessIndonesian("Keterangan :  ", "Description :  ");
    if (error) {
        const QString lead = error->description.isEmpty() ? QString() : error->description + " - ";
        lines << description + lead + GenCodeText(error->genCode) + " (" + error->arg + ") "
              << "DOS Error :  " + error->OsText();
        if (error->argType != error->argTypeReq)
            lines << TrEnglishUnlessIndonesian("Argument Beda :  ", "Argument Diff :  ") +
                         TypeName(error->argType) + " dan " + TypeName(error->argTypeReq);
        lines << TrEnglishUnlessIndonesian("Catatan 1 :  ", "Remarks 1 :  ") + ErrorRemarkGet()
              << TrEnglishUnlessIndonesian("Catatan 2 :  ", "Remarks 2 :  ") + text
              << "Open File :  " + sys::Shown(LastOpenDBGet());
    } else {
        lines << description + text;
    }
    lines << "" << TrEnglishUnlessIndonesian("Posisi Error : ", "Error Position : ");
    for (const sys::StackFrame& frame : stack)
        lines << frame.module + ":" + frame.routine + " Baris ke: " + QString::number(frame.line);
    return lines.join(kLineEnd) + kLineEnd;
}
