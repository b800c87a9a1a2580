#include "foundation/registry_helpers.h"

#include "foundation/globals.h"
#include "foundation/registry.h"

namespace {

QString KeyOf(const QString& section) {
    return "Software\\Vantrel\\" + ApplicationNameGet() + u'\\' + section;
}

} // namespace

QString VQRegGetString(const QString& section, const QString& name) {
    return UserRegistry().GetString(KeyOf(section), name);
}

QString VQRegGetStringEx(const QString& section, const QString& name, const QString& fallback) {
    return UserRegistry().GetValueString(KeyOf(section), name, fallback);
}

qint32 VQRegGetInt(const QString& section, const QString& name) {
    return UserRegistry().GetInt(KeyOf(section), name);
}

qint32 VQRegGetIntEx(const QString& section, const QString& name, qint32 fallback) {
    return VQRegGetDWordEx(section, name, fallback);
}

quint16 VQRegGetShort(const QString& section, const QString& name) {
    return VQRegGetInt(section, name);
}

quint32 VQRegGetDWord(const QString& section, const QString& name) {
    return UserRegistry().GetWord(KeyOf(section), name);
}

quint32 VQRegGetDWordEx(const QString& section, const QString& name, quint32 fallback) {
    return UserRegistry().GetValueDWord(KeyOf(section), name, fallback);
}

quint16 VQRegGetWord(const QString& section, const QString& name) {
    return VQRegGetDWord(section, name);
}

quint16 VQRegGetWordEx(const QString& section, const QString& name, quint16 fallback) {
    return VQRegGetDWordEx(section, name, fallback);
}

int VQRegWriteString(const QString& section, const QString& name, const QString& text) {
    return UserRegistry().WriteString(KeyOf(section), name, text);
}

int VQRegWriteInt(const QString& section, const QString& name, qint32 number) {
    return UserRegistry().WriteInt(KeyOf(section), name, number);
}

int VQRegWriteShort(const QString& section, const QString& name, qint16 number) {
    return VQRegWriteInt(section, name, static_cast<quint16>(number));
}

int VQRegWriteDWord(const QString& section, const QString& name, quint32 number) {
    return UserRegistry().WriteWord(KeyOf(section), name, number);
}

int VQRegWriteWord(const QString& section, const QString& name, quint16 number) {
    return VQRegWriteDWord(section, name, number);
}

int VQRegCreateKey(const QString& section) {
    return UserRegistry().CreateKey(KeyOf(section));
}

int VQRegDeleteKey(const QString& section) {
    return UserRegistry().DeleteSubkey(KeyOf(section));
}

int VQRegLastError() {
    return UserRegistry().LastError();
}

bool VQRegSuccess() {
    return VQRegLastError() == kRegSuccess;
}
