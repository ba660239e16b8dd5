// Broken files are read as far as they make sense, never crash the reader, and a write keeps
// every line it does not understand as it was.
#include "IniTestCalls.h"

#include <TempWorkingDir.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The fixed seed makes the sequence the same on every run, so the rows built from it have one
// settled expected result. Unsigned arithmetic wraps modulo 2^32 without undefined behaviour.
std::string PseudoRandomBytes(std::size_t count) {
    std::string bytes;
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods. The first step turns 12345 into 87628868, which shifted right by 24 gives the
        // byte 5.
        bytes += static_cast<char>(state >> 24);
    }
    return bytes;
}

struct MalformedCase {
    const char* what;
    std::string bytes;
    const char16_t* section;
    const char16_t* key;
    std::u16string expected;      // read into a 300-character buffer
    std::size_t changedTail = 0;  // bytes at the end a write may change: half a UTF-16 unit
};

// Rows with an embedded NUL pass an explicit length, since a plain literal would end at the first
// NUL: "[S]\nk=ab\0cd\n" counts 12 bytes.
const MalformedCase kCases[] = {
    {"empty file", "", u"S", u"k", u"<default>"},
    {"only garbage", std::string("\x01\x02\xFF\x00\x80garbage\x7F", 12), u"S", u"k", u"<default>"},
    {"pseudo-random bytes", PseudoRandomBytes(65536), u"S", u"k", u"<default>"},
    {"pseudo-random bytes, then a section", PseudoRandomBytes(65536) + "\n[S]\nk=1\n", u"S", u"k", u"1"},
    {"line without '='", "[S]\nno equals here\nk=1\n", u"S", u"k", u"1"},
    {"line without '=' is no key", "[S]\nno equals here\nk=1\n", u"S", u"no equals here", u"<default>"},
    {"header without ']'", "[S\nk=1\n", u"S", u"k", u"1"},
    {"text after ']'", "[S] trailing words\nk=1\n", u"S", u"k", u"1"},
    {"only '['", "[", u"S", u"k", u"<default>"},
    {"only '=' lines", "=\n==\n = x\n", u"S", u"", u"<default>"},
    {"empty section name", "[]\nk=1\n[S]\nk=2\n", u"S", u"k", u"2"},
    {"nested brackets", "[[[[]]]]\nk=1\n", u"[[[", u"k", u"1"},
    {"NUL inside a value ends it", std::string("[S]\nk=ab\0cd\n", 12), u"S", u"k", u"ab"},
    {"NUL lines between keys", std::string("[S]\n\0\0\0\nj=2\n", 12), u"S", u"j", u"2"},
    {"lone CR line ends", "[S]\rk=1\rj=2", u"S", u"j", u"2"},
    {"mixed line ends", "[S]\r\nk=1\nj=2\r", u"S", u"j", u"2"},
    {"huge line before the key", "[S]\n" + std::string(5u << 20, 'x') + "\nk=1\n", u"S", u"k", u"1"},
    {"huge value is cut", "[S]\nk=" + std::string(3u << 20, 'v'), u"S", u"k", std::u16string(299, u'v')},
    {"UTF-16 BOM only", "\xFF\xFE", u"S", u"k", u"<default>"},
    {"UTF-16 with a stray odd byte", "\xFF\xFE" + IniTest::Utf16Le(u"[S]\r\nk=1\r\n") + "A", u"S", u"k", u"1", 1},
    {"UTF-16 cut after a lone '['", "\xFF\xFE" + IniTest::Utf16Le(u"[S]\r\nk=1\r\n") + "[", u"S", u"k", u"1", 1},
    {"UTF-16 BOM, then UTF-8 text", "\xFF\xFE[S]\nk=1\n", u"S", u"k", u"<default>"},
};

TEST(IniMalformedInput, ReadsWhatMakesSenseAndWritesKeepTheRest) {
    for (const MalformedCase& c : kCases) {
        // A new folder for each row keeps the section added below from reaching the next row's
        // read.
        TempWorkingDir dir;
        dir.WriteFile(IniTest::kFileOnDisk, c.bytes);

        std::u16string buffer(300, u'\0');
        // The count leaves out the terminator, so 300 characters hold at most 299 of the value.
        // The huge value row expects exactly that many, so its number must change together with
        // this size.
        const DWORD count =
            _GetPrivateProfileString(c.section, c.key, u"<default>", buffer.data(), 300, IniTest::kFile);
        EXPECT_EQ(buffer.substr(0, count), c.expected) << c.what;

        ASSERT_TRUE(IniTest::Write(u"Added", u"x", u"y")) << c.what;
        const std::string after = dir.ReadFile(IniTest::kFileOnDisk);
        // The stray byte row has 2 bytes of BOM, 20 of text and 1 left over, 23 in all, so 22 must
        // survive. Comparing just this prefix leaves the write free to end an unfinished last line
        // before it appends.
        const std::size_t kept = c.bytes.size() - c.changedTail;
        EXPECT_EQ(after.substr(0, kept), c.bytes.substr(0, kept)) << c.what << ": an earlier line changed";
        // Reading the new key back shows that its header was recognised even after garbage or an
        // unfinished line.
        EXPECT_EQ(IniTest::Read(u"Added", u"x"), u"y") << c.what;
    }
}

}  // namespace
