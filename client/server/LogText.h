#pragma once
// Text from a client, made safe for the server's log: one log line stays one line whatever a
// client sends, and the log shows what was sent rather than what a terminal would make of it.
#include <string>
#include <string_view>

namespace tevrano::sample {

// Printable text (Chinese included) passes unchanged. Backslash becomes \\, line breaks and
// tabs \n \r \t; the quote the log puts around names, other control bytes and bytes that are
// not UTF-8 become \xNN (so a quote in the log always ends the name); and
// invisible or reordering characters (C1 controls, line and paragraph separators, direction
// marks and overrides, the byte-order mark) \u{XXXX}.
std::string EscapeForLog(std::string_view text);

}  // namespace tevrano::sample
