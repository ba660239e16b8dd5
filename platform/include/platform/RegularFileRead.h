#pragma once
// Reads a whole regular file into memory, for the toolkit's settings files and pictures. A
// game folder can hold anything under a file's name: only regular files are opened for
// reading (a FIFO, a device, a socket or a directory is never read and never blocks), and
// nothing larger than the caller's limit is read.
#include <cstddef>
#include <string>

// Why a file was or was not read. The numbers are stable, for logs and diagnostics.
enum class FileReadStatus : int {
    Ok = 0,              // the whole file is in `bytes` (possibly empty)
    Missing = 1,         // nothing at that path (or a folder on the way is missing)
    NotRegularFile = 2,  // a directory, FIFO, device or socket: not opened for reading
    Unreadable = 3,      // a regular file that could not be opened or read (permissions, I/O)
    TooLarge = 4,        // a regular file over the caller's limit; nothing read
};

// Reads the file at `posixPath` (relative paths resolve against the current directory; a
// symbolic link is followed) into `bytes`. On any status but Ok `bytes` is empty. When
// `systemError` is given it receives the errno behind Missing or Unreadable, else 0.
// Never throws: running out of memory for the bytes is Unreadable (ENOMEM).
FileReadStatus ReadRegularFile(const std::string& posixPath, std::size_t maxBytes, std::string& bytes,
                               int* systemError = nullptr);

// A regular file opened with the checks of ReadRegularFile and kept open, so that it can be read
// whole and later read again in parts: every read is of the file that was opened, even when
// another file is renamed over its path meanwhile. Closed with the object.
class RegularFileReader {
public:
    RegularFileReader() = default;
    ~RegularFileReader();
    RegularFileReader(const RegularFileReader&) = delete;
    RegularFileReader& operator=(const RegularFileReader&) = delete;

    // Opens the file at `posixPath` of at most `maxBytes`; any status but Ok leaves it closed.
    // `systemError` as for ReadRegularFile.
    FileReadStatus Open(const std::string& posixPath, std::size_t maxBytes, int* systemError = nullptr);
    // The whole file into `bytes`, as ReadRegularFile reads it (still at most `maxBytes`).
    FileReadStatus ReadAll(std::string& bytes, int* systemError = nullptr);
    // Up to `size` bytes from `offset`: how many were read (fewer only at the end of the file),
    // or -1 when the read failed.
    long long ReadAt(std::size_t offset, char* buffer, std::size_t size) const;

private:
    int m_fd = -1;
    std::size_t m_maxBytes = 0;
    std::size_t m_size = 0;  // as fstat gave it on opening
};

// A short English text for a status ("not a regular file", ...), for log lines.
const char* DescribeFileReadStatus(FileReadStatus status);
