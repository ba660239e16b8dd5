#pragma once
// Salted, slow password hashes (Argon2id through libsodium) and generated passwords.
#include <string>

namespace tevrano::sample {

// Starts libsodium; false when it cannot be used (then nothing else here may be called).
bool InitPasswordHashing();
// The self-describing hash string (algorithm, parameters, salt, hash), or "" on failure.
std::string HashPassword(const std::string& password);
bool VerifyPassword(const std::string& hash, const std::string& password);
// A random password of `length` easily told-apart letters and digits.
std::string GeneratePassword(int length);

}  // namespace tevrano::sample
