#pragma once
// FindFirstFileW / FindClose: the Windows file search, enough of it for an existence test.
// The path is Windows-style and resolved like every other path (WindowsPath.h).
#include <platform/WinTypes.h>

#include <cstdint>

constexpr int MAX_PATH = 260;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes = 0;
    DWORD nFileSizeHigh = 0;
    DWORD nFileSizeLow = 0;
    WCHAR cFileName[MAX_PATH] = {};  // the last part of the path, NUL-terminated (truncated if longer)
};
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;

// The handle value of a failed search, as on Windows ((HANDLE)(LONG_PTR)-1).
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1)))

// A search handle when a file or directory exists at `path` (the module names one file, so
// wildcards are not interpreted), else INVALID_HANDLE_VALUE. `data`, when given, receives the
// attributes, the size and the name. Close the handle with FindClose.
HANDLE FindFirstFileW(LPCWSTR path, LPWIN32_FIND_DATAW data);
// Closes a handle from FindFirstFileW; FALSE for a null or invalid handle.
BOOL FindClose(HANDLE search);
