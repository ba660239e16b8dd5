#include "Report.h"

#include <cstdio>
#include <string>

namespace screen_check {

namespace {

std::string Where(const Problem& p) {
    if (p.file.empty()) return "(game folder)";
    return p.line > 0 ? p.file + ":" + std::to_string(p.line) : p.file;
}

// A JSON string; the texts are UTF-8 already, so only quotes, backslashes and controls change.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

}  // namespace

void WriteText(std::ostream& out, const Problems& problems) {
    for (const Problem& p : problems) {
        out << Where(p) << ": " << p.problem << '\n';
        if (!p.found.empty()) out << "    found:    " << p.found << '\n';
        if (!p.expected.empty()) out << "    expected: " << p.expected << '\n';
        if (!p.fix.empty()) out << "    fix:      " << p.fix << '\n';
    }
    if (!problems.empty()) {
        out << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
    }
}

void WriteJson(std::ostream& out, const Problems& problems) {
    out << "{\"problems\": [";
    for (std::size_t i = 0; i < problems.size(); ++i) {
        const Problem& p = problems[i];
        out << (i ? ",\n  " : "\n  ") << "{\"file\": " << Quoted(p.file) << ", \"line\": " << p.line
            << ", \"kind\": " << Quoted(p.kind) << ", \"problem\": " << Quoted(p.problem)
            << ", \"found\": " << Quoted(p.found) << ", \"expected\": " << Quoted(p.expected)
            << ", \"fix\": " << Quoted(p.fix) << "}";
    }
    out << (problems.empty() ? "]}\n" : "\n]}\n");
}

}  // namespace screen_check
