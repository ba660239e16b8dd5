#pragma once
// The sample's login line protocol, spoken over TCP on loopback only.
//
//   request:  "LOGIN " <n> ":" <n bytes of UTF-8 account> <m> ":" <m bytes of UTF-8 password> "\n"
//   answer:   "OK\n" | "DENIED\n" | "BUSY\n" (too many logins waiting: try again shortly)
//             | "BAD\n" (the request could not be read)
//
// Lengths are decimal byte counts, so any text (blanks, colons, Chinese) passes unchanged.
// The password travels in the clear: acceptable on 127.0.0.1 for a sample, never on a real
// network, where a game wraps this in TLS.
#include <cstddef>
#include <string>
#include <string_view>

namespace tevrano::sample {

// Longest account name or password, in bytes, either side accepts.
constexpr std::size_t kMaxFieldBytes = 256;

enum class LoginAnswer { Ok, Denied, Busy, Bad };

std::string EncodeLoginRequest(std::string_view account, std::string_view password);
std::string_view AnswerLine(LoginAnswer answer);

struct LoginRequest {
    std::string account;
    std::string password;
};

// Reads one request from bytes as they arrive.
class LoginRequestParser {
public:
    enum class Status { NeedMore, Complete, Malformed };

    // Takes the next bytes; after Complete or Malformed further bytes are ignored.
    Status Feed(std::string_view bytes);
    const LoginRequest& Request() const { return m_request; }

private:
    Status Parse();

    std::string m_buffer;
    LoginRequest m_request;
    Status m_status = Status::NeedMore;
};

// Reads the server's answer line; false while it is incomplete.
bool ParseAnswer(std::string_view bytes, LoginAnswer& answer);

}  // namespace tevrano::sample
