#include "platform/system/native_win32.h"

namespace sys {
namespace {

/// In the ANSI code page, unless a character does not fit it.
std::optional<QByteArray> InCodePage(const std::wstring& wide) {
    if (GetACP() == CP_UTF8)
        return QString::fromStdWString(wide).toUtf8();
    BOOL lost = false;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()), nullptr,
                                         0, nullptr, &lost);
    if (lost || (size == 0 && !wide.empty()))
        return std::nullopt;
    QByteArray narrow(size, Qt::Uninitialized);
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()), narrow.data(), size,
                        nullptr, nullptr);
    return narrow;
}

} // namespace

std::optional<QByteArray> NarrowPath(const QString& path) {
    const std::wstring wide = WidePath(path);
    if (std::optional<QByteArray> narrow = InCodePage(wide))
        return narrow;
    std::wstring short_name(GetShortPathNameW(wide.c_str(), nullptr, 0), L'\0');
    const DWORD length = GetShortPathNameW(wide.c_str(), short_name.data(), DWORD(short_name.size()));
    if (length == 0 || length >= short_name.size())
        return std::nullopt;
    short_name.resize(length);
    return InCodePage(short_name);
}

} // namespace sys
