#pragma once
// A fresh temporary directory made the process's current directory for one test, and
// removed with everything in it afterwards; the previous directory is restored.
#include <filesystem>
#include <string>

class TempWorkingDir {
public:
    TempWorkingDir();
    ~TempWorkingDir();
    TempWorkingDir(const TempWorkingDir&) = delete;
    TempWorkingDir& operator=(const TempWorkingDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Writes `bytes` to `relativePath` (folders created as needed).
    void WriteFile(const std::string& relativePath, const std::string& bytes) const;
    // The whole file, or "" when it cannot be read.
    std::string ReadFile(const std::string& relativePath) const;

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_path;
};
