#include "AccountFile.h"

#include <sys/stat.h>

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
    const mode_t previousMask = umask(077);
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    umask(previousMask);
    if (!file) return false;
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::remove(temporary.c_str());
        return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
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
