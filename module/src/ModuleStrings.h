#pragma once
// The library's string table: the texts AfxMessageBox shows by id.
#include <platform/MessageBox.h>

// The socket layer could not be started, so the library refuses to load.
constexpr UINT IDS_SOCKETS_INIT_FAILED = 101;

extern const AFX_STRING_RESOURCE kModuleStrings[];
extern const int kModuleStringCount;
