#pragma once

#include <QMap>
#include <QStringList>
#include <memory>
#include <variant>

#include "platform/runtime/result.h"

class QSettings;

namespace sys {

/// A value that the system's registry holds as another type than a text or a number, of this size.
struct OtherValue {
    qint64 bytes = 0;
    bool operator==(const OtherValue&) const = default;
};

/// What the store holds under a name. It remembers which of the two it was given; a value of another
/// type reads as an OtherValue, which cannot be written.
using Setting = std::variant<QString, qint32, OtherValue>;

/// The user's settings: a tree of keys, whose levels a backslash separates, with named values in
/// them. The first level names the root, as HKEY_CURRENT_USER. Keys and names match without regard to
/// case. Replaced through Seam<SettingsStore>.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    /// Missing when there is no such key or value; another failure when the key may not be read.
    virtual Result<Setting> Read(const QString& key, const QString& name) const = 0;
    /// Creates the key if need be.
    virtual Status Write(const QString& key, const QString& name, const Setting& value) = 0;
    /// Missing when there is no such value.
    virtual Status Remove(const QString& key, const QString& name) = 0;

    virtual Status CreateKey(const QString& key) = 0;
    /// The names of the keys directly below; Missing when there is no such key.
    virtual Result<QStringList> SubKeys(const QString& key) const = 0;
    /// Removes everything below it too; Missing when there is no such key, Invalid for a root.
    virtual Status RemoveKey(const QString& key) = 0;

    /// Makes sure that what was written survives the end of the process.
    virtual Status Flush() = 0;
};

/// The store in a file. Changes reach the file when the event loop next runs, at Flush and when the
/// store ends; a file that cannot be written is reported at once.
class SettingsFile final : public SettingsStore {
public:
    explicit SettingsFile(const QString& file);
    ~SettingsFile() override;

    Result<Setting> Read(const QString& key, const QString& name) const override;
    Status Write(const QString& key, const QString& name, const Setting& value) override;
    Status Remove(const QString& key, const QString& name) override;
    Status CreateKey(const QString& key) override;
    Result<QStringList> SubKeys(const QString& key) const override;
    Status RemoveKey(const QString& key) override;
    Status Flush() override;

private:
    QStringList EntriesUnder(const QString& key) const;
    Status Put(const QString& entry, const QString& text);
    /// Removes the entries and keeps `kept_key` in being.
    Status Erase(const QStringList& entries, const QString& kept_key);
    Failure Unwritable() const;

    std::unique_ptr<QSettings> file_;
    QMap<QString, QString> spellings_; ///< of the file's entries, by their lower case
};

/// Invalid for an OtherValue.
Status Writable(const Setting& value, const QString& key);
/// Invalid for a key that names only its root, which no program may empty.
Status Removable(const QString& key);

/// The system's own store, unless a test has put in another: the registry on Windows, elsewhere a file
/// in the user's configuration folder.
SettingsStore& Settings();

} // namespace sys
