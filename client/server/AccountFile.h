#pragma once
// The server's accounts: one line per account, "<n>:<n bytes of UTF-8 name> <password hash>".
// Only salted hashes are stored; the file is replaced atomically and readable by its owner only.
#include <map>
#include <string>

namespace tevrano::sample {

class AccountFile {
public:
    // A missing file is an empty store; false when the file exists but cannot be read.
    bool Load(const std::string& path);
    bool Save(const std::string& path) const;

    void Set(const std::string& name, const std::string& hash) { m_hashes[name] = hash; }
    // The stored hash, or nullptr when there is no such account.
    const std::string* HashOf(const std::string& name) const;
    std::size_t Size() const { return m_hashes.size(); }

private:
    std::map<std::string, std::string> m_hashes;
};

// Names a person can type and the file can hold: 1..64 bytes, no control characters.
bool IsAcceptableAccountName(const std::string& name);

}  // namespace tevrano::sample
