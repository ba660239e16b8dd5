/*
 * Wraps libsodium's password hashing and random numbers; InitPasswordHashing has to succeed before
 * the other functions are used.
 */
#include "PasswordHashing.h"

#include <sodium.h>

#include <string_view>

namespace tevrano::sample {

bool InitPasswordHashing() { return sodium_init() >= 0; }

std::string HashPassword(const std::string& password) {
    char hash[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return {};
    }
    return hash;
}

bool VerifyPassword(const std::string& hash, const std::string& password) {
    // The salt and cost limits are read from the stored string, so hashes made under other limits
    // still verify.
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string GeneratePassword(int length) {
    // No 0/O, 1/l/I: the password is read off a terminal and typed by hand.
    constexpr std::string_view kAlphabet = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string password;
    for (int i = 0; i < length; ++i) {
        // randombytes_uniform picks each of the 56 characters with equal chance, which a plain
        // remainder would not.
        password += kAlphabet[randombytes_uniform(static_cast<uint32_t>(kAlphabet.size()))];
    }
    return password;
}

}  // namespace tevrano::sample
