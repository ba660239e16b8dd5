#pragma once
// QmrIniProc: settings files in the INI format, with the Windows profile functions' argument
// order and results. Wide strings are UTF-16; paths may be Windows-style (".\CLogin.ini").
#include <platform/WinTypes.h>

// Copies the value of `key` in `section` of `file` into `buffer`, or `defaultValue` when the
// key is missing. `size` counts characters, the terminating NUL included: at most size - 1
// characters are copied and the buffer is always NUL-terminated (when size > 0).
// Returns the number of characters copied, not counting the NUL.
DWORD _GetPrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue,
                               LPWSTR buffer, DWORD size, LPCWSTR file);

// Sets `key` in `section` of `file` to `value`, creating the file or the section when
// missing; a null `value` deletes the key, a null `key` deletes the section. The file is
// replaced atomically. Returns TRUE on success, FALSE (file unchanged) on failure.
BOOL _WritePrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file);
