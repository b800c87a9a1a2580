#pragma once

#include <QString>

#include "platform/runtime/result.h"

class QObject;

/// How often the maintenance commands try to copy, rename or erase a file.
inline constexpr int kFileTries = 50;

/// VOFCopy over any older target, tried again every half second. False, after a box, when every try failed.
bool CopyPatiently(QObject* owner, const QString& source, const QString& target, int tries = kFileTries);

/// Shows the failure, if it is one.
bool Succeeded(QObject* owner, const Status& outcome);
