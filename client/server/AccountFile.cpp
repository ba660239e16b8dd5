#include "AccountFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace tevrano::sample {
namespace {

// Parses one line; false when it is not "<n>:<name> <hash>".
bool ParseLine(const std::string& line, std::string& name, std::string& hash) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 3) return false;
    std::size_t length = 0;
    for (std::size_t i = 0; i < colon; ++i) {
        if (line[i] < '0' || line[i] > '9') return false;
        length = length * 10 + static_cast<std::size_t>(line[i] - '0');
    }
    const std::size_t nameStart = colon + 1;
    if (line.size() < nameStart + length + 2 || line[nameStart + length] != ' ') return false;
    name = line.substr(nameStart, length);
    hash = line.substr(nameStart + length + 1);
    return true;
}

// A new file only its owner can read, never an existing one: whatever is left at `path` (an
// earlier run's temporary file of any mode, or a symbolic link someone put there) is removed,
// not written through or reused, so neither its mode nor its target carries over.
int CreateOwnerOnly(const std::string& path) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = open(path.c_str(), kFlags, 0600);
    if (fd < 0 && errno == EEXIST && unlink(path.c_str()) == 0) fd = open(path.c_str(), kFlags, 0600);
    return fd;
}

bool WriteAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t wrote = write(fd, content.data() + done, content.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace

bool AccountFile::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return errno == ENOENT;
    std::string line;
    while (std::getline(in, line)) {
        std::string name;
        std::string hash;
        if (ParseLine(line, name, hash)) m_hashes[name] = hash;
    }
    return !in.bad();
}

bool AccountFile::Save(const std::string& path) const {
    std::ostringstream text;
    for (const auto& [name, hash] : m_hashes) text << name.size() << ':' << name << ' ' << hash << '\n';
    const std::string content = text.str();

    const std::string temporary = path + ".new";
    const int fd = CreateOwnerOnly(temporary);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, content) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

const std::string* AccountFile::HashOf(const std::string& name) const {
    const auto found = m_hashes.find(name);
    return found == m_hashes.end() ? nullptr : &found->second;
}

bool IsAcceptableAccountName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (const unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

}  // namespace tevrano::sample
