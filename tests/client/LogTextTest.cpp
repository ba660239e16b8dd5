// The server's log text: UTF-8 that is not well formed is shown byte by byte, never passed on.
#include "LogText.h"

#include <gtest/gtest.h>

namespace tevrano::sample {
namespace {

TEST(LogText, OnlyWellFormedUtf8PassesUnchanged) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain demo", "plain demo"},
        {"静默玩家", "静默玩家"},
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},      // outside the BMP
        {"\xc0\xaf", "\\xC0\\xAF"},                    // overlong '/'
        {"\xe0\x80\xaf", "\\xE0\\x80\\xAF"},           // overlong, three bytes
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},           // a UTF-16 surrogate
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
        {"cut \xe4\xb8", "cut \\xE4\\xB8"},            // a character cut short
        {"\xe4\xb8\x41", "\\xE4\\xB8A"},               // a lead byte without its tail
        {"\xef\xbb\xbf"
         "bom",
         "\\u{FEFF}bom"},
        {"", ""},
    };
    for (const auto& [sent, logged] : cases) EXPECT_EQ(EscapeForLog(sent), logged) << sent;
}

}  // namespace
}  // namespace tevrano::sample
