// The caller's buffer: `size` counts characters, the NUL included; a longer value is cut,
// and nothing is ever written at or past buffer[size].
#include "IniTestCalls.h"

#include <TempWorkingDir.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

constexpr char16_t kSentinel = 0xBEEF;
// Ten more than the largest `size` in the table, so at least ten sentinels follow the permitted
// part.
constexpr std::size_t kArraySize = 310;

// The alphabet repeats every 26 characters, so a value copied from a wrong offset would usually
// differ.
std::u16string Letters(std::size_t count) {
    std::u16string text;
    for (std::size_t i = 0; i < count; ++i) text += static_cast<char16_t>(u'A' + i % 26);
    return text;
}

struct BufferCase {
    const char* what;
    std::u16string stored;  // written under [Audio] Click; empty: the key is missing
    std::u16string defaultValue;
    DWORD size;
    DWORD expectedCount;  // characters copied, the value's (or default's) first ones
};

// In the surrogate rows U+1F600 takes two char16_t. Size 4 leaves room for three beside the NUL,
// which would keep "ab" and half the pair, so the count is 2; size 5 holds all four.
const BufferCase kCases[] = {
    {"long value cut to 299 in 300", Letters(500), u"", 300, 299},
    {"value of exactly 299 fits 300", Letters(299), u"", 300, 299},
    {"value of 300 cut to 299", Letters(300), u"", 300, 299},
    {"short value", u"click.wav", u"", 300, 9},
    {"size 1 holds only the NUL", u"click.wav", u"", 1, 0},
    {"size 0 writes nothing", u"click.wav", u"", 0, 0},
    {"surrogate pair not split", u"ab\U0001F600", u"", 4, 2},
    {"surrogate pair fits", u"ab\U0001F600", u"", 5, 4},
    {"long default cut too", u"", Letters(400), 300, 299},
};

TEST(IniBufferLimit, NothingWrittenPastSize) {
    TempWorkingDir dir;
    for (const BufferCase& c : kCases) {
        if (c.stored.empty()) {
            // A null value removes the key an earlier row wrote, so the read falls back to the
            // default.
            ASSERT_TRUE(IniTest::Write(u"Audio", u"Click", nullptr)) << c.what;
        } else {
            ASSERT_TRUE(IniTest::Write(u"Audio", u"Click", c.stored.c_str())) << c.what;
        }
        const std::u16string& source = c.stored.empty() ? c.defaultValue : c.stored;

        std::array<char16_t, kArraySize> buffer;
        buffer.fill(kSentinel);
        const DWORD count =
            _GetPrivateProfileString(u"Audio", u"Click", c.defaultValue.c_str(), buffer.data(), c.size, IniTest::kFile);
        EXPECT_EQ(count, c.expectedCount) << c.what;
        EXPECT_EQ(std::u16string(buffer.data(), c.expectedCount), source.substr(0, c.expectedCount)) << c.what;
        // With size 0 there is no room even for the NUL; the loop below then starts at 0 and
        // expects the whole array untouched.
        if (c.size > 0) {
            EXPECT_EQ(buffer[c.expectedCount], u'\0') << c.what;
        }
        for (std::size_t i = c.size; i < kArraySize; ++i) {
            ASSERT_EQ(buffer[i], kSentinel) << c.what << ": written at " << i;
        }
    }
}

TEST(IniBufferLimit, NullBufferIsLeftAlone) {
    TempWorkingDir dir;
    // The key exists, so the 0 comes from the null buffer and not from a missing value.
    ASSERT_TRUE(IniTest::Write(u"Audio", u"Click", u"click.wav"));
    EXPECT_EQ(_GetPrivateProfileString(u"Audio", u"Click", u"", nullptr, 300, IniTest::kFile), 0u);
}

}  // namespace
