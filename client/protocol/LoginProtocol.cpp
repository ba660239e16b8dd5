/*
 * Encodes and decodes both directions of the login exchange on plain strings, without touching a
 * socket. The request parser keeps what it has received and parses it again from the start on each
 * Feed, so a request may arrive split at any byte. Once the status leaves NeedMore it stays as it
 * is.
 */
#include "LoginProtocol.h"

namespace tevrano::sample {
namespace {

constexpr std::string_view kVerb = "LOGIN ";
// Longest request: verb, two fields with their length prefixes, the line end.
constexpr std::size_t kMaxRequestBytes = kVerb.size() + 2 * (kMaxFieldBytes + 4) + 1;

void AppendField(std::string& out, std::string_view field) {
    // The prefix counts bytes, not characters: 登录 is written as "6:登录".
    out += std::to_string(field.size());
    out += ':';
    out += field;
}

enum class FieldResult { NeedMore, Done, Malformed };

// Reads "<n>:<n bytes>" at `pos`; moves `pos` past it when done.
FieldResult ReadField(std::string_view text, std::size_t& pos, std::string& field) {
    std::size_t length = 0;
    std::size_t digits = 0;
    std::size_t at = pos;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
        length = length * 10 + static_cast<std::size_t>(text[at] - '0');
        // Checked after each digit, so the length cannot overflow: "257:" fails at the 7, "0001:"
        // at its fourth digit.
        if (digits >= 3 || length > kMaxFieldBytes) return FieldResult::Malformed;
    }
    // Running out of text is no error yet: "12" may still become "120:".
    if (at == text.size()) return FieldResult::NeedMore;
    if (digits == 0 || text[at] != ':') return FieldResult::Malformed;
    ++at;
    if (text.size() - at < length) return FieldResult::NeedMore;
    field.assign(text.substr(at, length));
    // The position moves only on success, ready for the next field.
    pos = at + length;
    return FieldResult::Done;
}

}  // namespace

std::string EncodeLoginRequest(std::string_view account, std::string_view password) {
    std::string out(kVerb);
    AppendField(out, account);
    AppendField(out, password);
    out += '\n';
    return out;
}

std::string_view AnswerLine(LoginAnswer answer) {
    switch (answer) {
        case LoginAnswer::Ok: return "OK\n";
        case LoginAnswer::Denied: return "DENIED\n";
        case LoginAnswer::Busy: return "BUSY\n";
        case LoginAnswer::Bad: break;
    }
    return "BAD\n";
}

LoginRequestParser::Status LoginRequestParser::Feed(std::string_view bytes) {
    if (m_status != Status::NeedMore) return m_status;
    m_buffer.append(bytes);
    m_status = Parse();
    // The longest request is 6 + 2 * 260 + 1 = 527 bytes; a longer buffer that still wants more is
    // refused, which bounds its growth.
    if (m_status == Status::NeedMore && m_buffer.size() > kMaxRequestBytes) m_status = Status::Malformed;
    return m_status;
}

LoginRequestParser::Status LoginRequestParser::Parse() {
    const std::string_view text = m_buffer;
    const std::size_t verbBytes = text.size() < kVerb.size() ? text.size() : kVerb.size();
    // Compares only what has arrived: "LOG" keeps waiting, "LOX" fails at once.
    if (text.substr(0, verbBytes) != kVerb.substr(0, verbBytes)) return Status::Malformed;
    if (text.size() <= kVerb.size()) return Status::NeedMore;

    std::size_t pos = kVerb.size();
    for (std::string* field : {&m_request.account, &m_request.password}) {
        switch (ReadField(text, pos, *field)) {
            case FieldResult::NeedMore: return Status::NeedMore;
            case FieldResult::Malformed: return Status::Malformed;
            case FieldResult::Done: break;
        }
    }
    if (pos == text.size()) return Status::NeedMore;
    return text[pos] == '\n' ? Status::Complete : Status::Malformed;
}

bool ParseAnswer(std::string_view bytes, LoginAnswer& answer) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) return false;
    // The line keeps its '\n' because the AnswerLine texts end in one; a line matching none of
    // them counts as Bad.
    const std::string_view line = bytes.substr(0, end + 1);
    if (line == AnswerLine(LoginAnswer::Ok))
        answer = LoginAnswer::Ok;
    else if (line == AnswerLine(LoginAnswer::Denied))
        answer = LoginAnswer::Denied;
    else if (line == AnswerLine(LoginAnswer::Busy))
        answer = LoginAnswer::Busy;
    else
        answer = LoginAnswer::Bad;
    return true;
}

}  // namespace tevrano::sample
