#pragma once

#include <QStringList>

#include "platform/system/settings_store.h"

enum class RootKey : quint32 {
    ClassesRoot = 0x80000000,
    CurrentUser,
    LocalMachine,
    Users,
    PerformanceData,
    CurrentConfig,
    DynData,
};

// The result codes.
inline constexpr int kRegSuccess = 0;
inline constexpr int kRegNotFound = 2;
inline constexpr int kRegAccessDenied = 5;
inline constexpr int kRegMoreData = 234; ///< the stored value is longer than what was asked for

/// Texts and 32-bit numbers in the settings store, below one root key. Subkeys are relative to the
/// working subkey; blanks and backslashes around them do not count. Nothing is ever shown: each
/// operation leaves its result code in LastError, and those that change something return it too.
class Registry {
public:
    virtual ~Registry() = default;

    QString Working_Subkey() const { return working_subkey_; }
    QString Working_Subkey(const QString& subkey);
    RootKey Key() const { return key_; }
    /// Anything that is not a root key able to hold settings stands for LocalMachine.
    virtual RootKey Key(RootKey key);
    int LastError() const { return last_error_; }
    int LastError(int code) { return last_error_ = code; }
    /// The path below the root key.
    QString Build_Full_Subkey(const QString& subkey) const;

    /// Without trailing blanks. A number reads as the empty text, and that is a success.
    QString GetString(const QString& subkey, const QString& name);
    /// A text reads as 0, which is a success if it has at most three characters.
    qint32 GetInt(const QString& subkey, const QString& name);
    quint32 GetWord(const QString& subkey, const QString& name) { return GetInt(subkey, name); }
    /// The fallback stands in when the read is no success.
    quint32 GetValueDWord(const QString& subkey, const QString& name, quint32 fallback);
    QString GetValueString(const QString& subkey, const QString& name, const QString& fallback);
    /// The names of the keys directly below, not those of values.
    QStringList Get_Subkey_ValueNames(const QString& subkey);

    int CreateKey(const QString& subkey);
    int CreateSubkey(const QString& subkey) { return CreateKey(subkey); }
    /// Stores the first 2046 characters. The writers create the key if need be.
    int WriteString(const QString& subkey, const QString& name, const QString& text);
    int WriteInt(const QString& subkey, const QString& name, qint32 number);
    int WriteWord(const QString& subkey, const QString& name, quint32 number) {
        return WriteInt(subkey, name, number);
    }

    int DeleteValue(const QString& subkey, const QString& name);
    int DeleteValueName(const QString& subkey, const QString& name) { return DeleteValue(subkey, name); }
    /// With everything below it.
    int DeleteSubkey(const QString& subkey);
    int Flush();

private:
    QString StoreKey(const QString& subkey) const;
    /// The value, unless it is missing, unreadable, or takes more bytes than `room`.
    Result<sys::Setting> Query(const QString& subkey, const QString& name, qsizetype room);
    int Note(const Status& outcome);

    QString working_subkey_;
    int last_error_ = kRegSuccess;
    RootKey key_ = RootKey::LocalMachine;
};

/// A registry whose root key cannot be changed.
template <RootKey kRoot>
class FixedRootRegistry final : public Registry {
public:
    FixedRootRegistry() { Registry::Key(kRoot); }
    using Registry::Key;
    RootKey Key(RootKey) override { return Key(); }
};

using Class_HKCR = FixedRootRegistry<RootKey::ClassesRoot>;
using Class_HKCU = FixedRootRegistry<RootKey::CurrentUser>;
using Class_HKLM = FixedRootRegistry<RootKey::LocalMachine>;

/// The program's two objects. They exist from their first use to the end of the run.
Class_HKCU& UserRegistry();
Class_HKLM& MachineRegistry();
