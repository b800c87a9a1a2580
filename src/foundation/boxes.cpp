#include "foundation/boxes.h"

#include "foundation/user_interface.h"

void BoxError(QObject* owner, const QString& text) {
    TheUser().Show({Box::Error, owner, "Error", text});
}

void BoxInfo(QObject* owner, const QString& caption, const QString& text) {
    TheUser().Show({Box::Info, owner, caption, text});
}

void BoxWarning(QObject* owner, const QString& caption, const QString& text) {
    TheUser().Show({Box::Warning, owner, caption, text});
}

bool BoxAsk(QObject* owner, const QString& caption, const QString& text, Reply preset) {
    return BoxAskEx(owner, caption, text, BoxButtons::YesNo, preset) == Reply::Yes;
}

Reply BoxAskEx(QObject* owner, const QString& caption, const QString& text, BoxButtons buttons,
               Reply preset) {
    const bool can_cancel = buttons == BoxButtons::YesNoCancel;
    const bool preset_offered = preset == Reply::No || (can_cancel && preset == Reply::Cancel);
    return TheUser().Show({Box::Question, owner, caption, text, can_cancel ? buttons : BoxButtons::YesNo,
                           preset_offered ? preset : Reply::Yes});
}
