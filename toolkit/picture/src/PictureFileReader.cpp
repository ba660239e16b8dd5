#include "PictureFileReader.h"

#include <QmrGuiPicture/PictureFailure.h>
#include <QmrGuiPicture/PictureLimits.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace GUI {
namespace {

class FileDescriptor {
public:
    // O_NONBLOCK: a FIFO in the game folder must not wait for a writer; only regular files are read.
    explicit FileDescriptor(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_fd; }

private:
    int m_fd = -1;
};

// Reads until `bytes` is full or the file ends; the file may have shrunk since fstat.
bool ReadFully(int fd, std::vector<unsigned char>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return true;
}

} // namespace

int ReadPictureFile(const std::string& posixPath, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    if (posixPath.empty()) {
        return kPictureUnreadable;
    }
    FileDescriptor file(posixPath);
    struct stat info {};
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return kPictureUnreadable;
    }
    if (info.st_size <= 0) {
        return kPictureUnreadable;
    }
    if (static_cast<long long>(info.st_size) > kMaxPictureFileBytes) {
        return kPictureTooLarge;
    }
    bytes.resize(static_cast<std::size_t>(info.st_size));
    if (!ReadFully(file.Get(), bytes) || bytes.empty()) {
        bytes.clear();
        return kPictureUnreadable;
    }
    return kPictureDecoded;
}

} // namespace GUI
