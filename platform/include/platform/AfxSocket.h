#pragma once
// AfxSocketInit: starts the socket layer for the calling library. On POSIX there is nothing to
// start, so "started" means the process can open a socket: a probe socket is opened and closed
// at once. It fails for real when the process may not create sockets (a sandbox, a seccomp
// filter, an interposed C library).
#include <platform/WinTypes.h>

using WORD = std::uint16_t;

// Filled in when a buffer is given: the socket interface version the platform offers (2.2).
struct WSADATA {
    WORD wVersion = 0;
    WORD wHighVersion = 0;
};

// TRUE when a probe socket (IPv4, else IPv6) could be opened; FALSE otherwise.
BOOL AfxSocketInit(WSADATA* lpwsaData = nullptr);
