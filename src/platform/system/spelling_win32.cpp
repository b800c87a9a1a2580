#include "platform/system/files.h"
#include "platform/system/native_win32.h"
#include "platform/system/spelling.h"

// Windows matches names without regard to case itself: opening a name finds the entry of any spelling, and
// refuses to make a second one beside it. Only the spelling on disk is asked for, the name itself where it
// is spelled so.
namespace sys {

QString OtherSpelling(const QString& folder, const QString& name) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(WidePath(JoinPath(folder, name)).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return {};
    FindClose(search);
    // The system also finds another entry for "." or a name with trailing blanks, or one that a wildcard
    // fits.
    const QString spelled = QString::fromWCharArray(found.cFileName);
    return spelled.compare(name, Qt::CaseInsensitive) == 0 ? spelled : QString();
}

std::optional<QString> OtherSpellingBeside(const QString&, const QString&) {
    return std::nullopt;
}

EntryChange::EntryChange(QString path) : path_(std::move(path)), existed_(false) {}

EntryChange::EntryChange(QString path, bool) : path_(std::move(path)), existed_(false) {}

EntryChange::EntryChange(QString path, bool, std::optional<FolderStamp>)
    : path_(std::move(path)), existed_(false) {}

EntryChange::~EntryChange() = default;

QString ResolveForChange(const QString& path, std::optional<EntryChange>& change) {
    const QString resolved = Resolve(path);
    change.emplace(resolved);
    return resolved;
}

} // namespace sys
