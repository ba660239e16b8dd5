/*
 * Gives a test its own directory and makes relative paths resolve there. The constructor remembers
 * the previous working directory, and the destructor goes back to it before deleting the tree.
 */
#include "TempWorkingDir.h"

#include "FileBytes.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempWorkingDir::TempWorkingDir() : m_previous(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "tevrano-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` then holds the real name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
    fs::current_path(m_path);
}

TempWorkingDir::~TempWorkingDir() {
    // Failures land in `ec`, which is ignored, instead of throwing out of the destructor.
    std::error_code ec;
    fs::current_path(m_previous, ec);
    fs::remove_all(m_path, ec);
}

void TempWorkingDir::WriteFile(const std::string& relativePath, const std::string& bytes) const {
    const fs::path target = m_path / relativePath;
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempWorkingDir::ReadFile(const std::string& relativePath) const {
    return ReadWholeFile(m_path / relativePath);
}
