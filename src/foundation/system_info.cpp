#include "foundation/system_info.h"

#include "foundation/language.h"
#include "foundation/user_interface.h"
#include "platform/system/host.h"
#include "platform/system/spooler.h"

QString VOGetComputerName() {
    constexpr int kMaxLength = 15;
    const QString name = sys::TheHost().Name();
    return name.isEmpty() ? QString(kMaxLength + 1, u' ') : name.left(kMaxLength);
}

QString VOGetWindowsVer() {
    return sys::TheHost().SystemVersion();
}

bool IsValidRegionalSet(QObject* owner) {
    constexpr qint64 kProbe = 4143442847;
    if (sys::TheHost().RegionalText(kProbe) == QString::number(kProbe))
        return true;
    BoxError(owner,
             Tr("Setting Regional+Language pada Ms. Windows anda akan bermasalah pada aplikasi kami !\n"
                "Country Set 'English (United Stated)' tidak dibolehkan untuk modifikasi customized, "
                "kecuali country set yang lain!",
                "Your Ms. Windows Regional+Language setting was not acceptable by our application !\n"
                "Country Set 'English (United Stated)' is not allowed to be customized modified, "
                "except other country set !"));
    return false;
}

bool VOClipboardCopy(const QString& text) {
    return TheUser().SetClipboardText(text);
}

QString VOClipboardGet() {
    const std::optional<QString> text = TheUser().ClipboardText();
    return text ? u'1' + *text : "0";
}

bool VOCursorWait() {
    return TheUser().SetWaitPointer(true);
}

Status PrintRawData(const QString& printer, const QString& document, const QByteArray& data) {
    return sys::TheSpooler().SendRaw(printer, document, data);
}
