#include "ui/dialogs/error_mess.h"

#include "foundation/globals.h"
#include "foundation/system_info.h"
#include "foundation/user_interface.h"

bool ErrorCollector::AddMessage(const QString& text, bool failed, QObject* control) {
    if (failed) {
        messages_ << text;
        if (!oFirstErrorOn) {
            oFirstErrorOn = qobject_cast<QWidget*>(control);
        }
        Added(text);
    }
    return failed;
}

QString ErrorCollector::ShowMessage() {
    if (!ErrorFound()) {
        Dismiss();
        return {};
    }
    const QString text = Text();
    VOClipboardCopy(text);
    Present(text);
    QWidget* control = std::exchange(oFirstErrorOn, nullptr);
    if (!control) {
        return kErrorFound;
    }
    control->setFocus();
    return control->objectName().isEmpty() ? kErrorFound : control->objectName();
}

void ErrorMess::Present(const QString& text) {
    ShowBox({warning_ ? Box::Warning : Box::Error, owner_, ApplicationNameGet(), text});
}
