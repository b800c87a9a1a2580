#include "platform/system/native_win32.h"
#include "platform/system/registry_win32.h"
#include "platform/system/seam.h"

namespace sys {
namespace {

const std::pair<const char*, HKEY> kRoots[] = {
    {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},     {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},   {"HKEY_USERS", HKEY_USERS},
    {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
};

/// A key of the registry, open while it lives.
class OpenKey {
public:
    OpenKey() = default;
    OpenKey(const OpenKey&) = delete;
    ~OpenKey() {
        if (handle_)
            RegCloseKey(handle_);
    }

    /// Opens it, or with `create` makes it too.
    Status Open(const QString& path, REGSAM access, bool create = false) {
        path_ = path;
        QStringList levels = path.split(u'\\', Qt::SkipEmptyParts);
        const QString root_name = levels.isEmpty() ? QString() : levels.takeFirst();
        const auto root = std::ranges::find_if(kRoots, [&](const auto& known) {
            return root_name.compare(known.first, Qt::CaseInsensitive) == 0;
        });
        if (root == std::end(kRoots))
            return Failure{Failure::Missing, "No such root key: " + path, path};
        const std::wstring below = levels.join(u'\\').toStdWString();
        const LSTATUS status =
            create ? RegCreateKeyExW(root->second, below.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                     nullptr, &handle_, nullptr)
                   : RegOpenKeyExW(root->second, below.c_str(), 0, access, &handle_);
        return Outcome(status, create ? "create" : "open");
    }

    HKEY Handle() const { return handle_; }
    /// The failure of a registry call on this key, which gives its error code as its result.
    Status Outcome(LSTATUS status, const char* verb) const {
        if (status == ERROR_SUCCESS)
            return {};
        return WindowsFailure(verb, path_, DWORD(status));
    }

private:
    HKEY handle_ = nullptr;
    QString path_;
};

/// With the variables of the environment that it names put in, as the system's own readers give it.
std::wstring Expanded(const std::wstring& text) {
    std::wstring expanded(ExpandEnvironmentStringsW(text.c_str(), nullptr, 0), L'\0');
    const DWORD length = ExpandEnvironmentStringsW(text.c_str(), expanded.data(), DWORD(expanded.size()));
    if (length == 0 || length > expanded.size())
        return text;
    expanded.resize(length - 1);
    return expanded;
}

} // namespace

Result<Setting> SystemRegistry::Read(const QString& key, const QString& name) const {
    OpenKey open;
    VU_TRY(open.Open(key, KEY_QUERY_VALUE));
    const std::wstring value_name = name.toStdWString();
    DWORD type = 0;
    DWORD size = 0;
    VU_TRY(open.Outcome(RegQueryValueExW(open.Handle(), value_name.c_str(), nullptr, &type, nullptr, &size),
                        "read"));
    std::vector<BYTE> data(size + sizeof(wchar_t));
    VU_TRY(open.Outcome(
        RegQueryValueExW(open.Handle(), value_name.c_str(), nullptr, &type, data.data(), &size), "read"));
    if (type == REG_DWORD && size == sizeof(DWORD))
        return Setting(qint32(*reinterpret_cast<const DWORD*>(data.data())));
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return Setting(OtherValue{size});
    // A stored text need not end in a zero.
    const auto* stored = reinterpret_cast<const wchar_t*>(data.data());
    const std::wstring text(stored, wcsnlen(stored, size / sizeof(wchar_t)));
    return Setting(QString::fromStdWString(type == REG_EXPAND_SZ ? Expanded(text) : text));
}

Status SystemRegistry::Write(const QString& key, const QString& name, const Setting& value) {
    VU_TRY(Writable(value, key));
    OpenKey open;
    if (Status opened = open.Open(key, KEY_SET_VALUE, true); !opened)
        return opened;
    const std::wstring value_name = name.toStdWString();
    LSTATUS status;
    if (const auto* text = std::get_if<QString>(&value)) {
        const std::wstring wide = text->toStdWString();
        status = RegSetValueExW(open.Handle(), value_name.c_str(), 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(wide.c_str()),
                                DWORD((wide.size() + 1) * sizeof(wchar_t)));
    } else {
        const DWORD number = DWORD(std::get<qint32>(value));
        status = RegSetValueExW(open.Handle(), value_name.c_str(), 0, REG_DWORD,
                                reinterpret_cast<const BYTE*>(&number), sizeof number);
    }
    return open.Outcome(status, "write");
}

Status SystemRegistry::Remove(const QString& key, const QString& name) {
    OpenKey open;
    if (Status opened = open.Open(key, KEY_SET_VALUE); !opened)
        return opened;
    return open.Outcome(RegDeleteValueW(open.Handle(), name.toStdWString().c_str()), "remove");
}

Status SystemRegistry::CreateKey(const QString& key) {
    OpenKey open;
    return open.Open(key, KEY_READ, true);
}

Result<QStringList> SystemRegistry::SubKeys(const QString& key) const {
    OpenKey open;
    if (Status opened = open.Open(key, KEY_ENUMERATE_SUB_KEYS); !opened)
        return opened.Error();
    QStringList names;
    // A key's name has at most 255 characters.
    std::array<wchar_t, 256> name{};
    for (DWORD index = 0;; ++index) {
        DWORD length = DWORD(name.size());
        const LSTATUS status =
            RegEnumKeyExW(open.Handle(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            return names;
        if (Status listed = open.Outcome(status, "list"); !listed)
            return listed.Error();
        names << QString::fromWCharArray(name.data(), int(length));
    }
}

Status SystemRegistry::RemoveKey(const QString& key) {
    VU_TRY(Removable(key)); // before RegDeleteTreeW could empty a whole root
    OpenKey open;
    if (Status opened = open.Open(key, KEY_ALL_ACCESS); !opened)
        return opened;
    // Empties it, and then the key itself goes.
    if (Status emptied = open.Outcome(RegDeleteTreeW(open.Handle(), nullptr), "remove"); !emptied)
        return emptied;
    const QString parent = key.section(u'\\', 0, -2, QString::SectionSkipEmpty);
    OpenKey above;
    if (Status opened = above.Open(parent, KEY_ALL_ACCESS); !opened)
        return opened;
    const QString last = key.section(u'\\', -1, -1, QString::SectionSkipEmpty);
    return above.Outcome(RegDeleteKeyW(above.Handle(), last.toStdWString().c_str()), "remove");
}

Status SystemRegistry::Flush() {
    OpenKey user;
    if (Status opened = user.Open("HKEY_CURRENT_USER", KEY_READ); !opened)
        return opened;
    return user.Outcome(RegFlushKey(user.Handle()), "save");
}

SettingsStore& Settings() {
    static SystemRegistry usual;
    return Seam<SettingsStore>::Or(usual);
}

} // namespace sys
