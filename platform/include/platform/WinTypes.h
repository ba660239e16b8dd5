#pragma once
// The handful of Windows type names the module and the toolkit are written with.
// Wide characters are 16-bit UTF-16 code units, as on Windows.
#include <cstdint>

using WCHAR = char16_t;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using BOOL = int;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using HANDLE = void*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
