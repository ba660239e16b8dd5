#pragma once
// Writes a whole buffer to a file descriptor, for the settings files' atomic replace and the
// notices on standard error.
//
// An interrupted write is resumed. A write past the process's file size limit
// (RLIMIT_FSIZE) does not raise SIGXFSZ, whose default would end the whole process: the
// signal is blocked on the calling thread for the duration of the call, the write fails with
// EFBIG instead, a SIGXFSZ that the call itself raised is taken back, and the thread's
// signal mask is restored. The process's signal dispositions are never changed.
#include <cstddef>

// 0 when every byte was written, else the errno of the failure (EFBIG, ENOSPC, EIO, ...).
int WriteAllBytes(int fd, const void* data, std::size_t size);
