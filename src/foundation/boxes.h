#pragma once

#include <QString>

class QObject;

// Every modal message of the program. An owner that is not a window is dropped. Texts are plain, already
// in the user's language, and may break lines with "\n" or "\r\n".

enum class Reply { Abort, Cancel, Ignore, No, Ok, Retry, Yes };
enum class BoxButtons { Ok = 0, YesNoCancel = 3, YesNo = 4 };

void BoxError(QObject* owner, const QString& text);
void BoxInfo(QObject* owner, const QString& caption, const QString& text);
void BoxWarning(QObject* owner, const QString& caption, const QString& text);

/// True for Yes. `preset` is the button that Enter presses.
bool BoxAsk(QObject* owner, const QString& caption, const QString& text, Reply preset = Reply::No);
/// Any buttons but YesNoCancel mean YesNo, and a preset that is not among them means Yes.
Reply BoxAskEx(QObject* owner, const QString& caption, const QString& text, BoxButtons buttons, Reply preset);
