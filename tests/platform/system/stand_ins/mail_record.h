#pragma once

#include <windows.h>

#ifdef VU_MAIL_RECORD_BUILD
#define VU_MAIL_RECORD_CALL extern "C" __declspec(dllexport)
#else
#define VU_MAIL_RECORD_CALL extern "C" __declspec(dllimport)
#endif

/// Writes the texts down in UTF-8, each ended by "|", in the file that VU_MAIL_RECORD names. False when
/// that file cannot be written.
VU_MAIL_RECORD_CALL BOOL WriteMailRecord(const wchar_t* const* texts, int count);
