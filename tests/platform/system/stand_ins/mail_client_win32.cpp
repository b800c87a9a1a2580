// A mail client's Simple MAPI library for the tests. It writes each mail down, subject, text, attachments
// and addresses, each ended by "|", in the file that VU_MAIL_RECORD names, and answers with VU_MAIL_RESULT.
#include <windows.h>
// After windows.h, which it needs.
#include <mapi.h>

#include <cstdio>
#include <cstdlib>

namespace {

void Put(std::FILE* record, const char* text) {
    std::fputs(text ? text : "", record);
    std::fputc('|', record);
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
    const char* const answer = std::getenv("VU_MAIL_RESULT");
    const ULONG result = answer ? ULONG(std::atoi(answer)) : MAPI_E_FAILURE;
    if (result != SUCCESS_SUCCESS)
        return result;
    std::FILE* const record = std::fopen(std::getenv("VU_MAIL_RECORD"), "wb");
    if (!record)
        return MAPI_E_FAILURE;
    Put(record, message->lpszSubject);
    Put(record, message->lpszNoteText);
    for (ULONG i = 0; i < message->nFileCount; ++i)
        Put(record, message->lpFiles[i].lpszPathName);
    for (ULONG i = 0; i < message->nRecipCount; ++i)
        Put(record, message->lpRecips[i].lpszAddress);
    std::fclose(record);
    return SUCCESS_SUCCESS;
}
