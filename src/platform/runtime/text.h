#pragma once

#include <QString>

/// Without trailing (leading) blanks; other white space stays.
QString RTrim(QString text);
QString LTrim(QString text);
QString AllTrim(QString text);

/// Exactly `width` characters: filled on the right (left), or cut to the first `width`.
QString PadR(const QString& text, int width, QChar fill = u' ');
QString PadL(const QString& text, int width, QChar fill = u' ');

/// Upper case as index keys have it: a letter whose capital the tables cannot hold stays as it is,
/// so the length never changes.
QString Upper(QString text);
