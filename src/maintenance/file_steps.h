#pragma once

#include <QString>

#include "platform/runtime/result.h"

class QObject;

/// How often the maintenance commands try to copy, rename or erase a file.
inline constexpr int kFileTries = 50;

/// VOFCopy over any older target, tried again every half second. False, after a box, when every try failed.
bool CopyPatiently(QObject* owner, const QString& source, const QString& target, int tries = kFileTries);

/// The words of CanEraseAll's boxes, for a step on the whole books.
struct EraseRefusalWords {
    QString cannot;  ///< ahead of the file, where another program holds it: "... cannot delete this file: "
    QString if_not;  ///< what No leaves, to the question whether to wait for that program
    QString stopped; ///< ahead of the file's line, where the step is refused
};

/// Whether each file can be erased now; if not, says which and what to do, and nothing is erased. Another
/// copy of the program that has a file open, on this computer or another, refuses it at once; another
/// program's hold asks whether to try again. This copy's own tables must be closed, or they hold their files.
bool CanEraseAll(QObject* owner, const QStringList& paths, const EraseRefusalWords& words);

/// Shows the failure, if it is one.
bool Succeeded(QObject* owner, const Status& outcome);
