// A mail client's Simple MAPI library for the tests. Through a library of its own folder it writes each
// mail down: subject, text, the full names of the attachments and the recipients' addresses as it was
// given them, and answers with VU_MAIL_RESULT. As a client would, it refuses an attachment that is not
// there. Built with VU_MAIL_ANSI_ONLY it is a client of the ANSI calls alone.
#include <cstdlib>
#include <string>
#include <vector>

#include "mail_record.h"
#include "platform/system/mail_handler_win32.h"

namespace {

struct Texts {
    std::wstring subject, text;
    std::vector<std::wstring> files, addresses;
};

/// Simple MAPI lets a mail go without a subject or a text.
std::wstring Widened(const char* text) {
    if (!text)
        return {};
    std::wstring wide(MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), int(wide.size()));
    wide.resize(wide.size() - 1);
    return wide;
}

ULONG Take(Texts mail) {
    const wchar_t* const answer = _wgetenv(L"VU_MAIL_RESULT");
    const ULONG result = answer ? ULONG(_wtoi(answer)) : MAPI_E_FAILURE;
    if (result != SUCCESS_SUCCESS)
        return result;
    for (std::wstring& file : mail.files) {
        std::wstring full(MAX_PATH * 4, L'\0');
        const DWORD length = GetLongPathNameW(file.c_str(), full.data(), DWORD(full.size()));
        if (length == 0 || length >= full.size())
            return MAPI_E_ATTACHMENT_NOT_FOUND;
        file = full.substr(0, length);
    }
    std::vector<const wchar_t*> texts{mail.subject.c_str(), mail.text.c_str()};
    for (const std::vector<std::wstring>* list : {&mail.files, &mail.addresses}) {
        for (const std::wstring& text : *list)
            texts.push_back(text.c_str());
    }
    return WriteMailRecord(texts.data(), int(texts.size())) ? SUCCESS_SUCCESS : MAPI_E_FAILURE;
}

} // namespace

ULONG WINAPI MAPILogon(ULONG_PTR, LPSTR, LPSTR, FLAGS, ULONG, LPLHANDLE session) {
    *session = 1;
    return SUCCESS_SUCCESS;
}

ULONG WINAPI MAPILogoff(LHANDLE, ULONG_PTR, FLAGS, ULONG) {
    return SUCCESS_SUCCESS;
}

ULONG WINAPI MAPISendMail(LHANDLE, ULONG_PTR, lpMapiMessage message, FLAGS, ULONG) {
    Texts mail{Widened(message->lpszSubject), Widened(message->lpszNoteText)};
    for (ULONG i = 0; i < message->nFileCount; ++i)
        mail.files.push_back(Widened(message->lpFiles[i].lpszPathName));
    for (ULONG i = 0; i < message->nRecipCount; ++i)
        mail.addresses.push_back(Widened(message->lpRecips[i].lpszAddress));
    return Take(std::move(mail));
}

#ifndef VU_MAIL_ANSI_ONLY
ULONG WINAPI MAPISendMailW(LHANDLE, ULONG_PTR, MapiMessageW* message, FLAGS, ULONG) {
    const auto text = [](const wchar_t* text) { return std::wstring(text ? text : L""); };
    Texts mail{text(message->lpszSubject), text(message->lpszNoteText)};
    for (ULONG i = 0; i < message->nFileCount; ++i)
        mail.files.push_back(message->lpFiles[i].lpszPathName);
    for (ULONG i = 0; i < message->nRecipCount; ++i)
        mail.addresses.push_back(message->lpRecips[i].lpszAddress);
    return Take(std::move(mail));
}
#endif
