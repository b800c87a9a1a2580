#include "data/duplicate_check.h"

#include <QObject>

#include "data/position.h"
#include "foundation/boxes.h"
#include "foundation/call_stack.h"
#include "foundation/error_handler.h"
#include "foundation/language.h"
#include "platform/runtime/text.h"

namespace {

Value AsIndexed(const Value& key, int length) {
    if (!key.IsText())
        return key;
    const QString upper = Upper(key.AsText());
    return length == 0 ? upper : PadR(AllTrim(upper), length);
}

bool UserAllows(const Area& area, QObject* owner, const QString& message, const QString& extra) {
    QStringList lines = {Tr("Sistem Menemukan : ", "System Found : "), message};
    if (!extra.isEmpty()) {
        const Result<Expression> expression = area->Compile(extra);
        if (!expression)
            RaiseError(expression.Error(), "Compile", &*area);
        lines << expression->Evaluate().ToText();
    }
    lines << Tr("Apakah ini dibolehkan ?", "Is it allowed?");
    return BoxAsk(owner, "Found", lines.join("\r\n"), Reply::No);
}

/// By the name of the slot, because this folder knows no widgets.
void Focus(QObject* control) {
    if (control)
        QMetaObject::invokeMethod(control, "setFocus");
}

} // namespace

bool VOCheckFound(const Area& area, QObject* owner, bool check, MessageCollector* collector,
                  const QString& tag, const Value& key, table::RecNo skip_record, int length,
                  const QString& message, QObject* focus) {
    return VOCheckFound3(area, owner, check, collector, tag, key, skip_record, length, message, focus, false,
                         {});
}

bool VOCheckFoundEx(const Area& area, QObject* owner, bool check, MessageCollector* collector,
                    const QString& tag, const Value& key, bool is_new, int length, const QString& message,
                    QObject* focus) {
    return VOCheckFound(area, owner, check, collector, tag, key, is_new ? 0 : area->Record(), length, message,
                        focus);
}

bool VOCheckFound3(const Area& area, QObject* owner, bool check, MessageCollector* collector,
                   const QString& tag, const Value& key, table::RecNo skip_record, int length,
                   const QString& message, QObject* focus, bool ask, const QString& extra, bool* asked) {
    if (asked)
        *asked = false;
    if (!check)
        return false;
    if (key.IsText() && length != 0 && key.AsText().size() > length) {
        BoxError(owner, QString("[CheckFound] Length of character reach it's limits [%1][%2-%3] !")
                                .arg(area.Alias())
                                .arg(key.AsText().size())
                                .arg(length) +
                            CallStack());
        return true;
    }

    const PositionGuard guard(area, tag);
    const Result<bool> found = SeekOrAsk(area, AsIndexed(key, length), kNothingSavedYet.Text());
    if (!found)
        return true; // the user has been told that nothing is saved
    if (!*found || area->Record() == skip_record)
        return false;
    if (collector) {
        collector->AddMessage(message, true, focus);
        return true;
    }
    if (ask) {
        if (asked)
            *asked = true;
        if (UserAllows(area, owner, message, extra))
            return false;
    } else {
        BoxError(owner, message + QString("\r\nRecno: %1 # %2").arg(area->Record()).arg(skip_record));
    }
    Focus(focus);
    return true;
}
