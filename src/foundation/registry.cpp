#include "foundation/registry.h"

#include "platform/runtime/text.h"

namespace {

constexpr qsizetype kLongestWritten = 2046;
/// The room that a read gives a value, a text's terminator included.
constexpr qsizetype kTextRoom = 2048, kNumberRoom = sizeof(qint32);

/// Null for a key that holds no settings.
const char* NameOf(RootKey key) {
    switch (key) {
        case RootKey::ClassesRoot: return "HKEY_CLASSES_ROOT";
        case RootKey::CurrentUser: return "HKEY_CURRENT_USER";
        case RootKey::LocalMachine: return "HKEY_LOCAL_MACHINE";
        case RootKey::Users: return "HKEY_USERS";
        case RootKey::CurrentConfig: return "HKEY_CURRENT_CONFIG";
        case RootKey::DynData: return "HKEY_DYN_DATA";
        default: return nullptr;
    }
}

/// A lone backslash stays.
QString TrimSubkey(const QString& subkey) {
    QString trimmed = AllTrim(subkey);
    while (trimmed.size() > 1 && trimmed.endsWith(u'\\'))
        trimmed.chop(1);
    while (trimmed.size() > 1 && trimmed.startsWith(u'\\'))
        trimmed.remove(0, 1);
    return trimmed;
}

template <class T>
T ValueOrBlank(const Result<sys::Setting>& value) {
    return value && std::holds_alternative<T>(*value) ? std::get<T>(*value) : T();
}

/// How many bytes a value takes in the registry of the system whose codes these are.
qint64 StoredSize(const sys::Setting& value) {
    if (const auto* other = std::get_if<sys::OtherValue>(&value))
        return other->bytes;
    const auto* text = std::get_if<QString>(&value);
    return text ? text->size() + 1 : sizeof(qint32);
}

} // namespace

QString Registry::Working_Subkey(const QString& subkey) {
    return working_subkey_ = TrimSubkey(subkey);
}

RootKey Registry::Key(RootKey key) {
    return key_ = NameOf(key) ? key : RootKey::LocalMachine;
}

QString Registry::Build_Full_Subkey(const QString& subkey) const {
    const QString trimmed = TrimSubkey(subkey);
    if (trimmed.isEmpty() || trimmed == u"\\")
        return working_subkey_;
    return working_subkey_.isEmpty() ? trimmed : working_subkey_ + u'\\' + trimmed;
}

QString Registry::GetString(const QString& subkey, const QString& name) {
    return RTrim(ValueOrBlank<QString>(Query(subkey, name, kTextRoom)));
}

qint32 Registry::GetInt(const QString& subkey, const QString& name) {
    return ValueOrBlank<qint32>(Query(subkey, name, kNumberRoom));
}

quint32 Registry::GetValueDWord(const QString& subkey, const QString& name, quint32 fallback) {
    const quint32 number = GetWord(subkey, name);
    return last_error_ == kRegSuccess ? number : fallback;
}

QString Registry::GetValueString(const QString& subkey, const QString& name, const QString& fallback) {
    const QString text = GetString(subkey, name);
    return last_error_ == kRegSuccess ? text : fallback;
}

QStringList Registry::Get_Subkey_ValueNames(const QString& subkey) {
    const auto names = sys::Settings().SubKeys(StoreKey(subkey));
    Note(names ? Status() : names.Error());
    return names.ValueOr({});
}

int Registry::CreateKey(const QString& subkey) {
    return Note(sys::Settings().CreateKey(StoreKey(subkey)));
}

int Registry::WriteString(const QString& subkey, const QString& name, const QString& text) {
    return Note(sys::Settings().Write(StoreKey(subkey), name, text.left(kLongestWritten)));
}

int Registry::WriteInt(const QString& subkey, const QString& name, qint32 number) {
    return Note(sys::Settings().Write(StoreKey(subkey), name, number));
}

int Registry::DeleteValue(const QString& subkey, const QString& name) {
    return Note(sys::Settings().Remove(StoreKey(subkey), name));
}

int Registry::DeleteSubkey(const QString& subkey) {
    return Note(sys::Settings().RemoveKey(StoreKey(subkey)));
}

int Registry::Flush() {
    return Note(sys::Settings().Flush());
}

QString Registry::StoreKey(const QString& subkey) const {
    return QString(NameOf(key_)) + u'\\' + Build_Full_Subkey(subkey);
}

Result<sys::Setting> Registry::Query(const QString& subkey, const QString& name, qsizetype room) {
    const auto value = sys::Settings().Read(StoreKey(subkey), name);
    if (!value) {
        Note(value.Error());
        return value;
    }
    if (StoredSize(*value) > room) {
        LastError(kRegMoreData);
        return Failure{Failure::Invalid, "The value is too long", StoreKey(subkey)};
    }
    LastError(kRegSuccess);
    return value;
}

int Registry::Note(const Status& outcome) {
    if (outcome)
        return LastError(kRegSuccess);
    return LastError(outcome.Error().kind == Failure::Missing ? kRegNotFound : kRegAccessDenied);
}

Class_HKCU& UserRegistry() {
    static Class_HKCU registry;
    return registry;
}

Class_HKLM& MachineRegistry() {
    static Class_HKLM registry;
    return registry;
}
