#pragma once

#include <QString>

class QObject;

// Every running copy holds the marker file "CopyPlm.rgt" of its program folder open. The copy that can
// open it exclusively is alone, and stays so.

/// Whether the mode was obtained. A copy that is refused exclusive mode holds the marker shared if it can.
bool CheckExclusiveMode(bool exclusive);
bool CheckExclusiveMode2(bool exclusive, const QString& marker_path);
/// Lets go of the marker.
bool CloseCheckHandle();

/// CheckExclusiveMode, with a box on refusal. NeedExclusive is also refused while a user is logged in
/// elsewhere, whose record lock another process holds; its box names him. Where another computer's latch
/// keeps the users out, No at that question refuses it too, with no second box. `if_not` ends the question
/// whether to try again beside another program's hold or that latch, when No costs more than the command.
bool NeedExclusive(QObject* owner = nullptr, const QString& if_not = {});
bool NeedShared(QObject* owner = nullptr);
