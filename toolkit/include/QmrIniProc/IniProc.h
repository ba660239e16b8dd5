#pragma once
// QmrIniProc: settings files in the INI format, with the Windows profile functions' argument
// order and results. Wide strings are UTF-16; paths may be Windows-style (".\CLogin.ini") and
// relative paths resolve against the current directory. The file format, the quoting of
// values and the encodings are described in docs/ini-format.md.
#include <platform/CString.h>
#include <platform/WinTypes.h>

// Copies the value of `key` in `section` of `file` into `buffer`, or `defaultValue` (null
// reads as "") when the file, the section or the key is missing. Section and key names are
// case-insensitive and trimmed of blanks. `size` counts characters, the terminating NUL
// included: at most size - 1 characters are copied, a longer value is cut (never between the
// two halves of a surrogate pair), and the buffer is always NUL-terminated; nothing is
// written at or past buffer[size], and size 0 writes nothing.
// Returns the number of characters copied, not counting the NUL.
DWORD _GetPrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                               LPCWSTR file);

// The same lookup without a buffer: the whole stored value, however long (a value is bounded
// only by the 64 MiB a settings file may have), or `defaultValue` (null reads as "").
CString _GetPrivateProfileValue(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPCWSTR file);

// Sets `key` in `section` of `file` to `value`, creating the file or the section when
// missing; a null `value` deletes the key, a null `key` deletes the section. Only the lines
// of that key change; the value is quoted when needed so it reads back exactly. A value, key
// or section name that could add a line, a key or a section (a line break, a key with '=' or
// starting with '[', ';' or '#', a section name with ']') is refused. The file is replaced
// atomically and keeps its encoding. A read-only file is not replaced, and a write that would
// make the file larger than 64 MiB is refused. Writers of one file, in this process or others,
// take turns through a lock file beside it (".<name>.lock"), so none loses another's change.
// A write past the process's file size limit fails instead of raising SIGXFSZ.
// Returns TRUE on success, FALSE (file unchanged) on failure or refusal; every FALSE is also
// reported to the diagnostics hook (QmrGui/Diagnostics.h, SettingsWriteFailed) with the file
// and what failed, never the value. An exception thrown by that hook leaves through this call.
BOOL _WritePrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file);
