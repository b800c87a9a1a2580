#pragma once

#include "platform/system/settings_store.h"

namespace sys {

/// The settings in the system's registry, each key where its path names it: the first level is the
/// root key, as HKEY_CURRENT_USER. Texts are written as REG_SZ values and numbers as REG_DWORD. A
/// REG_EXPAND_SZ value reads as its text with the environment's variables put in, as the system's own
/// readers take such paths; any other type reads as an OtherValue. Every change is there at once.
class SystemRegistry final : public SettingsStore {
public:
    Result<Setting> Read(const QString& key, const QString& name) const override;
    Status Write(const QString& key, const QString& name, const Setting& value) override;
    Status Remove(const QString& key, const QString& name) override;
    Status CreateKey(const QString& key) override;
    Result<QStringList> SubKeys(const QString& key) const override;
    Status RemoveKey(const QString& key) override;
    Status Flush() override;
};

} // namespace sys
