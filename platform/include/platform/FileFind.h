#pragma once
// FindFirstFileW / FindClose: the Windows file search, enough of it for an existence test.
#include <platform/WinTypes.h>

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes = 0;
    std::uint64_t nFileSizeLow = 0;
    WCHAR cFileName[260] = {};
};
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;

inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

// Returns a search handle when a file or directory matches `path` (no wildcards are needed
// by the module: the path names one file), else INVALID_HANDLE_VALUE.
HANDLE FindFirstFileW(LPCWSTR path, LPWIN32_FIND_DATAW data);
BOOL FindClose(HANDLE search);
