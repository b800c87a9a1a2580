#pragma once

#include <QString>

// The state of the user interface, kept in UserRegistry() under the application's own key. A section is
// a path below that key, with backslashes between its levels; the empty section is the key itself.

// A value that is missing or of the other type reads as empty or 0. The Ex readers return their fallback
// when VQRegSuccess is false afterwards. The 16-bit readers take the low half of the stored number.
QString VQRegGetString(const QString& section, const QString& name);
QString VQRegGetStringEx(const QString& section, const QString& name, const QString& fallback);
qint32 VQRegGetInt(const QString& section, const QString& name);
qint32 VQRegGetIntEx(const QString& section, const QString& name, qint32 fallback);
quint16 VQRegGetShort(const QString& section, const QString& name);
quint32 VQRegGetDWord(const QString& section, const QString& name);
quint32 VQRegGetDWordEx(const QString& section, const QString& name, quint32 fallback);
quint16 VQRegGetWord(const QString& section, const QString& name);
quint16 VQRegGetWordEx(const QString& section, const QString& name, quint16 fallback);

// These return a result code, 0 for success. The writers create the section if need be.
int VQRegWriteString(const QString& section, const QString& name, const QString& text);
int VQRegWriteInt(const QString& section, const QString& name, qint32 number);
/// -1 is stored as 65535.
int VQRegWriteShort(const QString& section, const QString& name, qint16 number);
int VQRegWriteDWord(const QString& section, const QString& name, quint32 number);
int VQRegWriteWord(const QString& section, const QString& name, quint16 number);
int VQRegCreateKey(const QString& section);
/// With every section below it.
int VQRegDeleteKey(const QString& section);

/// Of the whole program's latest call, so ask at once.
int VQRegLastError();
bool VQRegSuccess();
