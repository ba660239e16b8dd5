#pragma once
// The profile functions with std::u16string results, for readable test tables.
#include "FileBytes.h"

#include <QmrIniProc/IniProc.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace IniTest {

// The path the tests hand to the library, Windows-style as the module passes it.
inline constexpr const char16_t* kFile = u".\\settings.ini";
// The same file as the test fixture sees it.
inline constexpr const char* kFileOnDisk = "settings.ini";
// The lock file its writers take turns on; created by the first write and left in place.
inline constexpr const char* kLockFileOnDisk = ".settings.ini.lock";

inline std::u16string Read(const char16_t* section, const char16_t* key, const char16_t* defaultValue = u"<default>",
                           const char16_t* file = kFile) {
    std::u16string buffer(4096, u'\0');
    const DWORD copied =
        _GetPrivateProfileString(section, key, defaultValue, buffer.data(), static_cast<DWORD>(buffer.size()), file);
    buffer.resize(copied);
    return buffer;
}

inline bool Write(const char16_t* section, const char16_t* key, const char16_t* value, const char16_t* file = kFile) {
    return _WritePrivateProfileString(section, key, value, file) == TRUE;
}

using ::Utf16Le;

// Every entry of `directory` except the settings file itself and its lock file.
inline std::vector<std::string> OtherFilesIn(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (name != kFileOnDisk && name != kLockFileOnDisk) names.push_back(name);
    }
    return names;
}

}  // namespace IniTest
