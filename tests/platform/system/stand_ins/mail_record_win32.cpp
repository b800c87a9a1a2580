// The library that the stand-in mail client's library writes the mail down with. It lies only in the
// client's own folder, as a real client's libraries do, so that the client loads only where that folder
// serves the libraries that it needs.
#include <cstdio>
#include <string>

#include "mail_record.h"

BOOL WriteMailRecord(const wchar_t* const* texts, int count) {
    std::FILE* const record = _wfopen(_wgetenv(L"VU_MAIL_RECORD"), L"wb");
    if (!record)
        return false;
    for (int i = 0; i < count; ++i) {
        std::string utf8(WideCharToMultiByte(CP_UTF8, 0, texts[i], -1, nullptr, 0, nullptr, nullptr), '\0');
        WideCharToMultiByte(CP_UTF8, 0, texts[i], -1, utf8.data(), int(utf8.size()), nullptr, nullptr);
        std::fputs(utf8.c_str(), record);
        std::fputc('|', record);
    }
    return std::fclose(record) == 0;
}
