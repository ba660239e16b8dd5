/*
 * Reads regular files up to a size limit and reports a status, with the system's error number
 * beside it where there is one. Open checks the path and keeps the descriptor, size and limit in
 * the reader; ReadAll and ReadAt then work from that state and fail with EBADF when no file is
 * open. ReadRegularFile does both steps with a reader that closes itself on return.
 */
#include <platform/RegularFileRead.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <new>

namespace {

FileReadStatus Fail(FileReadStatus status, int error, int* systemError) {
    if (systemError) *systemError = error;
    return status;
}

// ENOTDIR counts as missing too: when "a" is a file, nothing can exist at "a/b".
bool IsMissingError(int error) { return error == ENOENT || error == ENOTDIR; }

// Reads to the end of the file: the size fstat gave straight into `bytes`, then through a small
// buffer whatever the file grew by since (in the usual case a single read that finds the end),
// so the common case allocates once and copies nothing.
FileReadStatus ReadToEnd(int fd, std::size_t expected, std::size_t maxBytes, std::string& bytes, int& error) {
    bytes.resize(expected);
    std::size_t done = 0;
    while (done < expected) {
        const ssize_t got = ::read(fd, &bytes[done], expected - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = errno;
            return FileReadStatus::Unreadable;
        }
        if (got == 0) break;  // the file shrank
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    // A short count means a read has already returned 0, so there is no growth left to look for.
    if (done < expected) return FileReadStatus::Ok;
    char more[4096];
    for (;;) {
        const ssize_t got = ::read(fd, more, sizeof more);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = errno;
            return FileReadStatus::Unreadable;
        }
        if (got == 0) return FileReadStatus::Ok;
        // The subtraction cannot wrap: Open refused sizes above the limit, and each append passes
        // this test first. With a limit of 10 and 8 bytes held, a read of 2 is appended and a read
        // of 3 gives TooLarge.
        if (static_cast<std::size_t>(got) > maxBytes - bytes.size()) return FileReadStatus::TooLarge;
        bytes.append(more, static_cast<std::size_t>(got));
    }
}

}  // namespace

RegularFileReader::~RegularFileReader() {
    if (m_fd >= 0) ::close(m_fd);
}

FileReadStatus RegularFileReader::Open(const std::string& posixPath, std::size_t maxBytes, int* systemError) {
    // A reader can be opened again. The old descriptor goes first, so a failed Open leaves the
    // reader closed and not on the previous file.
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_size = 0;
    m_maxBytes = maxBytes;
    if (systemError) *systemError = 0;
    if (posixPath.empty()) return Fail(FileReadStatus::Missing, ENOENT, systemError);

    // A device is never opened at all (opening some has effects of its own); a FIFO swapped in
    // after this check is caught by the non-blocking open and the fstat below.
    struct stat info {};
    if (::stat(posixPath.c_str(), &info) != 0) {
        const int error = errno;
        return Fail(IsMissingError(error) ? FileReadStatus::Missing : FileReadStatus::Unreadable, error, systemError);
    }
    if (!S_ISREG(info.st_mode)) return Fail(FileReadStatus::NotRegularFile, 0, systemError);

    const int fd = ::open(posixPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        return Fail(IsMissingError(error) ? FileReadStatus::Missing : FileReadStatus::Unreadable, error, systemError);
    }
    FileReadStatus status = FileReadStatus::Ok;
    int error = 0;
    // Type and size are taken again from the descriptor, since the path may name another file by
    // now than the one stat saw.
    if (::fstat(fd, &info) != 0) {
        status = FileReadStatus::Unreadable;
        // Saved here because the close below may change errno.
        error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        status = FileReadStatus::NotRegularFile;
    } else if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) {
        // A file of exactly maxBytes is still accepted.
        status = FileReadStatus::TooLarge;
    }
    if (status != FileReadStatus::Ok) {
        ::close(fd);
        return Fail(status, error, systemError);
    }
    m_fd = fd;
    m_size = static_cast<std::size_t>(info.st_size);
    return FileReadStatus::Ok;
}

FileReadStatus RegularFileReader::ReadAll(std::string& bytes, int* systemError) {
    bytes.clear();
    if (systemError) *systemError = 0;
    if (m_fd < 0) return Fail(FileReadStatus::Unreadable, EBADF, systemError);
    int error = 0;
    FileReadStatus status = FileReadStatus::Unreadable;
    try {
        // Rewinding lets ReadAll be called repeatedly. ReadAt uses pread, which leaves this
        // position alone, so the two can be mixed.
        if (::lseek(m_fd, 0, SEEK_SET) != 0) {
            error = errno;
        } else {
            status = ReadToEnd(m_fd, m_size, m_maxBytes, bytes, error);
        }
    } catch (const std::bad_alloc&) {
        // Growing the string can throw; that becomes an ordinary status, so callers need no
        // handler for it.
        error = ENOMEM;
        status = FileReadStatus::Unreadable;
    }
    if (status != FileReadStatus::Ok) {
        // Swapping with an empty string drops partial data and also releases its memory, which
        // clear() need not do.
        std::string().swap(bytes);
        return Fail(status, error, systemError);
    }
    return FileReadStatus::Ok;
}

// Returns the number of bytes read, which is less than size only at the end of the file, or -1
// with errno set. After an error, the buffer may already hold some bytes.
long long RegularFileReader::ReadAt(std::size_t offset, char* buffer, std::size_t size) const {
    if (m_fd < 0) {
        errno = EBADF;
        return -1;
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(m_fd, buffer + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<long long>(done);
}

FileReadStatus ReadRegularFile(const std::string& posixPath, std::size_t maxBytes, std::string& bytes,
                               int* systemError) {
    bytes.clear();
    RegularFileReader reader;
    const FileReadStatus opened = reader.Open(posixPath, maxBytes, systemError);
    if (opened != FileReadStatus::Ok) return opened;
    return reader.ReadAll(bytes, systemError);
}

const char* DescribeFileReadStatus(FileReadStatus status) {
    switch (status) {
        case FileReadStatus::Ok: return "read";
        case FileReadStatus::Missing: return "missing";
        case FileReadStatus::NotRegularFile: return "not a regular file";
        case FileReadStatus::Unreadable: return "unreadable";
        case FileReadStatus::TooLarge: return "too large";
    }
    return "unknown read status";
}
