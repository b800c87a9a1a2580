#include "platform/system/native_win32.h"
// After windows.h, which it needs.
#include <dbghelp.h>
#include <shlwapi.h>
#include <winnetwk.h>

#include <QDir>

#include "platform/system/facilities.h"
#include "platform/system/files.h"
#include "platform/system/seam.h"

namespace sys {
namespace {

constexpr quint32 kPlatformNt = 2;

class WindowsFacilities final : public Facilities {
public:
    MappingResult MapDrive(const DriveMapping& mapping) override;
    Result<LibraryVersion> VersionOf(const QString& library) override;
    Result<std::vector<MemoryRegistration>> MemoryDump(int most) override;
};

/// Null for an empty text: the logged-in user's own.
const wchar_t* OrNull(const std::wstring& text) {
    return text.empty() ? nullptr : text.c_str();
}

/// Through the library's own DllGetVersion, as shell libraries have it.
std::optional<LibraryVersion> AskedVersion(HMODULE module) {
    const auto ask = reinterpret_cast<DLLGETVERSIONPROC>(
        reinterpret_cast<void (*)()>(GetProcAddress(module, "DllGetVersion")));
    DLLVERSIONINFO info{sizeof info, 0, 0, 0, 0};
    if (!ask || ask(&info) != S_OK)
        return std::nullopt;
    return LibraryVersion{info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber, info.dwPlatformID};
}

/// From the version resource of its file.
std::optional<LibraryVersion> FileVersion(const std::wstring& path) {
    DWORD ignored = 0;
    std::vector<BYTE> block(GetFileVersionInfoSizeW(path.c_str(), &ignored));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    if (block.empty() || !GetFileVersionInfoW(path.c_str(), 0, DWORD(block.size()), block.data()) ||
        !VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &size) || size < sizeof *fixed)
        return std::nullopt;
    return LibraryVersion{HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                          HIWORD(fixed->dwFileVersionLS), kPlatformNt};
}

const char* KindOf(DWORD type) {
    switch (type) {
        case MEM_IMAGE: return "Image";
        case MEM_MAPPED: return "Mapped";
        default: return "Private";
    }
}

} // namespace

MappingResult WindowsFacilities::MapDrive(const DriveMapping& mapping) {
    std::wstring drive = mapping.drive.left(1).toStdWString() + L":";
    std::wstring share = QDir::toNativeSeparators(mapping.share).toStdWString();
    NETRESOURCEW resource{};
    resource.dwType = RESOURCETYPE_DISK;
    resource.lpLocalName = drive.data();
    resource.lpRemoteName = share.data();
    const std::wstring user = mapping.user.toStdWString(), password = mapping.password.toStdWString();
    MappingResult result;
    result.code = int(WNetAddConnection2W(&resource, OrNull(password), OrNull(user), 0));
    if (result.code == MappingResult::kExtendedError) {
        DWORD code = 0;
        std::array<wchar_t, 1024> text{}, provider{};
        if (WNetGetLastErrorW(&code, text.data(), DWORD(text.size()), provider.data(),
                              DWORD(provider.size())) == NO_ERROR) {
            result.text = QString::fromWCharArray(text.data()).trimmed();
            result.provider = QString::fromWCharArray(provider.data()).trimmed();
        }
    }
    return result;
}

Result<LibraryVersion> WindowsFacilities::VersionOf(const QString& library) {
    const HMODULE module = GetModuleHandleW(library.toStdWString().c_str());
    if (!module)
        return Failure{Failure::Missing, library + " is not loaded.", library};
    if (const auto version = AskedVersion(module))
        return *version;
    if (const auto version = FileVersion(ModulePath(module)))
        return *version;
    return Failure{Failure::Missing, library + " tells no version.", library};
}

Result<std::vector<MemoryRegistration>> WindowsFacilities::MemoryDump(int most) {
    const QString path = JoinPath(ProgramFolder(), "VU-ROZID.dmp");
    const Descriptor file(Descriptor::Native(CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)));
    if (file.Get<HANDLE>() == INVALID_HANDLE_VALUE)
        return LastFailure("create", path);
    constexpr auto kKept =
        MINIDUMP_TYPE(MiniDumpWithDataSegs | MiniDumpWithHandleData | MiniDumpWithThreadInfo);
    BOOL written = false;
    WithDebugHelp([&] {
        written = MiniDumpWriteDump(GetCurrentProcess(), GetCurrentProcessId(), file.Get<HANDLE>(), kKept,
                                    nullptr, nullptr, nullptr);
    });
    if (!written)
        return LastFailure("write", path);

    std::vector<MemoryRegistration> regions;
    MEMORY_BASIC_INFORMATION region{};
    for (auto* at = static_cast<const char*>(nullptr);
         int(regions.size()) < most && VirtualQuery(at, &region, sizeof region) == sizeof region;
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State != MEM_COMMIT)
            continue;
        const bool image = region.Type == MEM_IMAGE;
        regions.push_back(
            {image, KindOf(region.Type), quintptr(region.BaseAddress),
             quint32(std::min<SIZE_T>(region.RegionSize, UINT32_MAX)), quintptr(region.AllocationBase),
             image ? QString::fromStdWString(ModulePath(HMODULE(region.AllocationBase))) : QString()});
    }
    return regions;
}

Facilities& TheFacilities() {
    static WindowsFacilities windows;
    return Seam<Facilities>::Or(windows);
}

} // namespace sys
