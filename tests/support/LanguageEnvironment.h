#pragma once
// The variables that name the player's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), set as
// a test wants them while it lives and put back as they were afterwards.
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

class LanguageEnvironment {
public:
    // `values`: the variables to set; the other three are unset.
    explicit LanguageEnvironment(const std::map<std::string, std::string>& values) {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            m_saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
            const auto wanted = values.find(name);
            if (wanted == values.end()) {
                ::unsetenv(name);
            } else {
                ::setenv(name, wanted->second.c_str(), 1);
            }
        }
    }
    ~LanguageEnvironment() {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    LanguageEnvironment(const LanguageEnvironment&) = delete;
    LanguageEnvironment& operator=(const LanguageEnvironment&) = delete;

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::optional<std::string>> m_saved;
};
