#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <mapi.h>

// Simple MAPI's texts in UTF-16, which MinGW's header lacks: as the system's documentation describes them.
struct MapiFileDescW {
    ULONG ulReserved;
    ULONG flFlags;
    ULONG nPosition;
    PWSTR lpszPathName;
    PWSTR lpszFileName;
    PVOID lpFileType;
};

struct MapiRecipDescW {
    ULONG ulReserved;
    ULONG ulRecipClass;
    PWSTR lpszName;
    PWSTR lpszAddress;
    ULONG ulEIDSize;
    PVOID lpEntryID;
};

struct MapiMessageW {
    ULONG ulReserved;
    PWSTR lpszSubject;
    PWSTR lpszNoteText;
    PWSTR lpszMessageType;
    PWSTR lpszDateReceived;
    PWSTR lpszConversationID;
    FLAGS flFlags;
    MapiRecipDescW* lpOriginator;
    ULONG nRecipCount;
    MapiRecipDescW* lpRecips;
    ULONG nFileCount;
    MapiFileDescW* lpFiles;
};

extern "C" {
typedef ULONG(WINAPI MAPISENDMAILW)(LHANDLE session, ULONG_PTR window, MapiMessageW* message, FLAGS flags,
                                    ULONG reserved);
MAPISENDMAILW MAPISendMailW;
}
