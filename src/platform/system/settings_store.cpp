#include "platform/system/settings_store.h"

#include <QSettings>
#include <QUrl>

#include "platform/system/files.h"

namespace sys {
namespace {

/// An INI file holds only text, so a number begins with this mark, and a text that begins with it
/// has it doubled.
constexpr QChar kNumberMark = u'#';
/// The entry that keeps a key without values in being. No escaped name can equal it.
const QString kKeyMark = "%key";

QString Encode(const Setting& value) {
    if (const auto* text = std::get_if<QString>(&value))
        return text->startsWith(kNumberMark) ? kNumberMark + *text : *text;
    return kNumberMark + QString::number(std::get<qint32>(value));
}

Setting Decode(const QString& stored) {
    if (!stored.startsWith(kNumberMark))
        return stored;
    const QString rest = stored.mid(1);
    return rest.startsWith(kNumberMark) ? Setting(rest) : Setting(rest.toInt());
}

/// QSettings takes both slashes for separators and allows no empty name.
QString Escape(QString name) {
    return name.isEmpty() ? "%" : name.replace(u'%', "%25").replace(u'/', "%2F").replace(u'\\', "%5C");
}

QString PrefixOf(const QString& key) {
    QString prefix;
    for (const QString& level : key.split(u'\\', Qt::SkipEmptyParts))
        prefix += Escape(level) + u'/';
    return prefix;
}

QString EntryOf(const QString& key, const QString& name) {
    return PrefixOf(key) + Escape(name);
}

Failure NoSuch(const QString& what) {
    return {Failure::Missing, "No such setting: " + what};
}

} // namespace

Status Writable(const Setting& value, const QString& key) {
    if (std::holds_alternative<OtherValue>(value))
        return Failure{Failure::Invalid, "Only a text or a number can be stored in " + key, key};
    return {};
}

Status Removable(const QString& key) {
    if (key.split(u'\\', Qt::SkipEmptyParts).size() < 2)
        return Failure{Failure::Invalid, "Only a key below a root can be removed: " + key, key};
    return {};
}

SettingsFile::SettingsFile(const QString& file)
    : file_(std::make_unique<QSettings>(file, QSettings::IniFormat)) {
    for (const QString& entry : file_->allKeys())
        spellings_.insert(entry.toLower(), entry);
}

SettingsFile::~SettingsFile() = default;

Result<Setting> SettingsFile::Read(const QString& key, const QString& name) const {
    const auto entry = spellings_.find(EntryOf(key, name).toLower());
    if (entry == spellings_.end())
        return NoSuch(key + u'\\' + name);
    return Decode(file_->value(*entry).toString());
}

Status SettingsFile::Write(const QString& key, const QString& name, const Setting& value) {
    VU_TRY(Writable(value, key));
    return Put(EntryOf(key, name), Encode(value));
}

Status SettingsFile::Remove(const QString& key, const QString& name) {
    const auto entry = spellings_.constFind(EntryOf(key, name).toLower());
    if (entry == spellings_.cend())
        return NoSuch(name);
    return Erase({*entry}, key);
}

Status SettingsFile::CreateKey(const QString& key) {
    return EntriesUnder(key).isEmpty() ? Put(PrefixOf(key) + kKeyMark, "") : Status();
}

Result<QStringList> SettingsFile::SubKeys(const QString& key) const {
    const QStringList entries = EntriesUnder(key);
    if (entries.isEmpty())
        return NoSuch(key);
    const qsizetype depth = PrefixOf(key).count(u'/');
    QStringList names;
    for (const QString& entry : entries) {
        const QStringList levels = entry.split(u'/');
        const QString name = QUrl::fromPercentEncoding(levels[depth].toUtf8());
        if (levels.size() > depth + 1 && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

Status SettingsFile::RemoveKey(const QString& key) {
    VU_TRY(Removable(key));
    const QStringList entries = EntriesUnder(key);
    if (entries.isEmpty())
        return NoSuch(key);
    return Erase(entries, key.section(u'\\', 0, -2, QString::SectionSkipEmpty));
}

Status SettingsFile::Flush() {
    file_->sync();
    return file_->status() == QSettings::AccessError ? Unwritable() : Status();
}

QStringList SettingsFile::EntriesUnder(const QString& key) const {
    const QString prefix = PrefixOf(key).toLower();
    QStringList entries;
    for (auto at = spellings_.lowerBound(prefix); at != spellings_.end() && at.key().startsWith(prefix); ++at)
        entries << *at;
    return entries;
}

Status SettingsFile::Put(const QString& entry, const QString& text) {
    if (!file_->isWritable())
        return Unwritable();
    QString& spelling = spellings_[entry.toLower()];
    if (spelling.isEmpty())
        spelling = entry;
    file_->setValue(spelling, text);
    return {};
}

Status SettingsFile::Erase(const QStringList& entries, const QString& kept_key) {
    if (!file_->isWritable())
        return Unwritable();
    for (const QString& entry : entries) {
        // QSettings also removes the key of the same name as a value, which is not meant.
        QMap<QString, QVariant> namesakes;
        const QString prefix = entry.toLower() + u'/';
        for (auto at = spellings_.lowerBound(prefix); at != spellings_.end() && at.key().startsWith(prefix);
             ++at)
            namesakes.insert(*at, file_->value(*at));
        file_->remove(entry);
        spellings_.remove(entry.toLower());
        for (const auto& [kept, value] : namesakes.asKeyValueRange())
            file_->setValue(kept, value);
    }
    return kept_key.isEmpty() ? Status() : CreateKey(kept_key);
}

Failure SettingsFile::Unwritable() const {
    return {Failure::Io, "Cannot write " + Shown(file_->fileName()), file_->fileName()};
}

} // namespace sys
