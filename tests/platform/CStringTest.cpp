/*
 * Pins how CString converts between UTF-16, UTF-8 and code points, and how its operators and
 * constructors treat plain characters and literals. One table drives the conversions out of UTF-16
 * and another the decoding of UTF-8, each row running as a test of its own; plain tests cover
 * round trips, invalid code points and operators. Ill-formed input is expected to turn into
 * U+FFFD, with the valid text around it kept.
 */
#include <platform/CString.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// ---- UTF-16 -> code points and UTF-8 ----

struct Utf16Case {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::u16string utf16;
    std::u32string codePoints;
    std::string utf8;
};

class Utf16OutTest : public testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16OutTest, ConvertsToCodePointsAndUtf8) {
    // Both conversions start from the same string, so they must agree on what is replaced.
    const CString text(GetParam().utf16);
    EXPECT_EQ(text.ToCodePoints(), GetParam().codePoints);
    EXPECT_EQ(text.ToUtf8(), GetParam().utf8);
}

// U+1F600 is the pair D83D DE00 in UTF-16, one code point and the four bytes F0 9F 98 80. Halves
// without a partner are built from numbers because a literal cannot name a surrogate; each costs
// one U+FFFD and the x beside it stays. The "b" after \x80 is a separate literal, since b is a hex
// digit and would be read into the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16OutTest,
    testing::Values(
        Utf16Case{"Empty", u"", U"", ""}, Utf16Case{"Ascii", u"Logon", U"Logon", "Logon"},
        Utf16Case{"Chinese", u"请稍后", U"请稍后", "\xE8\xAF\xB7\xE7\xA8\x8D\xE5\x90\x8E"},
        Utf16Case{"SurrogatePair", u"a\U0001F600b", U"a\U0001F600b",
                  "a\xF0\x9F\x98\x80"
                  "b"},
        Utf16Case{"HighestCodePoint", u"\U0010FFFF", U"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        Utf16Case{"HighSurrogateAtEnd", std::u16string(u"a") + char16_t(0xD83D), U"a\uFFFD", "a\xEF\xBF\xBD"},
        Utf16Case{"HighSurrogateBeforeOther", std::u16string{char16_t(0xD83D), u'x'}, U"\uFFFDx", "\xEF\xBF\xBDx"},
        Utf16Case{"LoneLowSurrogate", std::u16string{u'x', char16_t(0xDE00)}, U"x\uFFFD", "x\xEF\xBF\xBD"},
        Utf16Case{"ReversedPair", std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, U"\uFFFD\uFFFD",
                  "\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const testing::TestParamInfo<Utf16Case>& c) { return std::string(c.param.name); });

// Well-formed text survives both round trips unchanged, surrogate pairs included.
TEST(CStringRoundTrip, WellFormedTextSurvivesBothWays) {
    for (const std::u16string& text : {std::u16string(u"账号 Account \U0001F600\U00020BB7!"), std::u16string()}) {
        const CString original(text);
        EXPECT_EQ(CString::FromUtf8(original.ToUtf8()), original);
        EXPECT_EQ(CString::FromCodePoints(original.ToCodePoints()), original);
    }
}

TEST(CStringFromCodePoints, NonScalarValuesBecomeReplacement) {
    // D800 and DFFF are the two ends of the surrogate range and 110000 is the first value past the
    // last code point. Each gives one U+FFFD, and the valid U+1F600 after them still becomes a
    // pair.
    const std::u32string in{U'a', char32_t(0xD800), char32_t(0xDFFF), char32_t(0x110000), U'\U0001F600'};
    EXPECT_EQ(CString::FromCodePoints(in), CString(u"a\uFFFD\uFFFD\uFFFD\U0001F600"));
}

// ---- UTF-8 -> UTF-16: one U+FFFD per maximal ill-formed subsequence ----

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string expected;
};

class Utf8InTest : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8InTest, DecodesOrReplaces) { EXPECT_EQ(CString::FromUtf8(GetParam().utf8).Str(), GetParam().expected); }

// The number of U+FFFD follows from where a sequence stops being possible. C0 is no lead byte, so
// C0 80 gives two. E0 needs A0 to BF next, so E0 80 AF fails at once and gives three. E4 B8 is a
// good start cut short, so both bytes share one and the A survives. The embedded NUL row passes
// lengths, as the string would otherwise end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8InTest,
    testing::Values(Utf8Case{"Ascii", "Logon", u"Logon"}, Utf8Case{"ThreeBytes", "\xE4\xB8\xAD", u"中"},
                    Utf8Case{"FourBytesToPair", "\xF0\x9F\x98\x80", u"\U0001F600"},
                    Utf8Case{"StrayContinuation",
                             "a\x80"
                             "b",
                             u"a\uFFFDb"},
                    Utf8Case{"InvalidLeadByte", "\xFF", u"\uFFFD"},
                    Utf8Case{"OverlongTwoBytes", "\xC0\x80", u"\uFFFD\uFFFD"},
                    Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"PastMaximum", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"FiveByteForm", "\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
                    Utf8Case{"TruncatedThenAscii",
                             "\xE4\xB8"
                             "A",
                             u"\uFFFDA"},
                    Utf8Case{"TruncatedAtEnd", "a\xF0\x9F\x98", u"a\uFFFD"},
                    Utf8Case{"MixedErrors", "\xC3\xA9\xFF\xC3", u"\u00E9\uFFFD\uFFFD"},
                    Utf8Case{"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)}),
    [](const testing::TestParamInfo<Utf8Case>& c) { return std::string(c.param.name); });

// ---- the operators that would otherwise fall through to pointer arithmetic or ambiguity ----

TEST(CStringOperators, CharacterAndLiteralOperandsBuildStrings) {
    const CString name(u"Logon");
    EXPECT_EQ(name + u'!', CString(u"Logon!"));
    EXPECT_EQ(u'>' + name, CString(u">Logon"));
    EXPECT_EQ(u"[" + name + u"]", CString(u"[Logon]"));
    EXPECT_TRUE(u"Logon" == name);
    EXPECT_TRUE(name != u"logon");
    // The count takes the first three units of a longer literal; a negative count or a null
    // pointer gives an empty string. The cast gives the null the type of a character pointer, so
    // that constructor is the one tested.
    EXPECT_EQ(CString(u"abcdef", 3), CString(u"abc"));
    EXPECT_TRUE(CString(u"abc", -1).IsEmpty());
    EXPECT_TRUE(CString(static_cast<const WCHAR*>(nullptr)).IsEmpty());
}

}  // namespace
