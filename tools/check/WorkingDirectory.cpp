#include "WorkingDirectory.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace screen_check {

ScopedWorkingDirectory::ScopedWorkingDirectory(const std::string& dir) {
    // O_PATH: coming back needs no right to list the folder the checker was started in.
    m_previous = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_previous < 0) {
        m_error = std::string("cannot remember the current directory: ") + std::strerror(errno);
        return;
    }
    if (::chdir(dir.c_str()) != 0) {
        m_error = "cannot enter " + dir + ": " + std::strerror(errno);
        return;
    }
    m_bEntered = true;
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() {
    if (m_previous < 0) return;
    if (m_bEntered && ::fchdir(m_previous) != 0) {
        // Nothing after this reads relative paths; there is no one to tell.
    }
    ::close(m_previous);
}

}  // namespace screen_check
