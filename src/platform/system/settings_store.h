#pragma once

#include <QMap>
#include <QStringList>
#include <memory>
#include <variant>

#include "platform/runtime/result.h"

class QSettings;

namespace sys {

/// What the store holds under a name. It remembers which of the two it was given.
using Setting = std::variant<QString, qint32>;

/// The user's settings: a tree of keys, whose levels a backslash separates, with named values in
/// them. Keys and names match without regard to case. Replaced through Seam<SettingsStore>.
class SettingsStore {
public:
    explicit SettingsStore(const QString& file);
    ~SettingsStore();

    std::optional<Setting> Read(const QString& key, const QString& name) const;
    /// Creates the key if need be. Changes reach the file when the event loop next runs, at Flush
    /// and when the store ends; a file that cannot be written is reported at once.
    Status Write(const QString& key, const QString& name, const Setting& value);
    /// Missing when there is no such value.
    Status Remove(const QString& key, const QString& name);

    Status CreateKey(const QString& key);
    /// The names of the keys directly below; Missing when there is no such key.
    Result<QStringList> SubKeys(const QString& key) const;
    /// Removes everything below it too; Missing when there is no such key.
    Status RemoveKey(const QString& key);

    Status Flush();

private:
    QStringList EntriesUnder(const QString& key) const;
    Status Put(const QString& entry, const QString& text);
    /// Removes the entries and keeps `kept_key` in being.
    Status Erase(const QStringList& entries, const QString& kept_key);
    Failure Unwritable() const;

    std::unique_ptr<QSettings> file_;
    QMap<QString, QString> spellings_; ///< of the file's entries, by their lower case
};

/// The store in the user's configuration folder, unless a test has put in another.
SettingsStore& Settings();

} // namespace sys
