// The toolkit's reader of gettext catalogs, on catalogs msgfmt made: both byte orders, the
// entries it takes and skips, and files that are not catalogs or lie about their tables, which
// it refuses whole without reading outside them.
#include <QmrGuiText/MessageCatalog.h>

#include <GettextTools.h>
#include <TempWorkingDir.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

const char kPo[] = R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

msgid "请稍后"
msgstr "Please wait"

msgid "确定"
msgstr "OK"

msgctxt "button"
msgid "退出"
msgstr "Quit"

msgid "一个账号"
msgid_plural "多个账号"
msgstr[0] "one account"
msgstr[1] "accounts"

msgid "未翻译"
msgstr ""
)";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A catalog of kPo, as msgfmt writes it with `options`.
std::string Compiled(const TempWorkingDir& dir, const std::vector<std::string>& options = {}) {
    std::string why;
    const std::string path = MakeCatalog(dir.Path() / "locale", "en", kPo, why, options);
    EXPECT_NE(path, "") << why;
    return path.empty() ? "" : ReadAll(path);
}

std::uint32_t WordAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    return value;
}

// `bytes` with the little-endian word at `at` replaced by `value`.
std::string WithWord(std::string bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// Where the translations table (little-endian catalog) says the last translation is.
std::size_t LastTranslationEntry(const std::string& bytes) { return WordAt(bytes, 16) + 8 * (WordAt(bytes, 8) - 1); }

}  // namespace

TEST(MessageCatalog, ReadsEitherByteOrderAndTakesOnlyPlainTranslatedTexts) {
    TempWorkingDir dir;
    for (const char* order : {"little", "big"}) {
        SCOPED_TRACE(order);
        const std::string bytes = Compiled(dir, {std::string("--endianness=") + order});
        GUI::MessageCatalog catalog;
        std::string why;
        ASSERT_TRUE(GUI::MessageCatalog::Parse(bytes, catalog, why)) << why;
        ASSERT_NE(catalog.Find("请稍后"), nullptr);
        EXPECT_EQ(*catalog.Find("请稍后"), "Please wait");
        ASSERT_NE(catalog.Find("确定"), nullptr);
        EXPECT_EQ(*catalog.Find("确定"), "OK");
        // A text under a context, a plural text and an untranslated one are not the screen's.
        EXPECT_EQ(catalog.Find("退出"), nullptr);
        EXPECT_EQ(catalog.Find("一个账号"), nullptr);
        EXPECT_EQ(catalog.Find("未翻译"), nullptr);
        EXPECT_EQ(catalog.Find(""), nullptr);  // the header is not a text
        EXPECT_EQ(catalog.Size(), 2u);
    }
}

TEST(MessageCatalog, RefusesWholeWhatIsNotACatalogOrPointsOutsideItself) {
    TempWorkingDir dir;
    const std::string good = Compiled(dir);
    ASSERT_GT(good.size(), 100u);
    const std::string latin1Po =
        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n"
        "msgid \"Exit\"\nmsgstr \"Quitter l\xE0\"\n";
    std::string why;
    const std::string latin1Path = MakeCatalog(dir.Path() / "latin1", "fr", latin1Po, why);
    ASSERT_NE(latin1Path, "") << why;

    const std::size_t last = LastTranslationEntry(good);
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;  // a part of the reason given
    } rows[] = {
        {"an empty file", "", "header"},
        {"a header cut short", good.substr(0, 20), "header"},
        {"a PNG", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, '\0'), "magic"},
        {"revision 2", WithWord(good, 4, 0x00020000), "revision"},
        {"more strings than the file holds", WithWord(good, 8, 0x7FFFFFFF), "tables reach past"},
        {"a table beyond the file", WithWord(good, 16, 0xFFFFFFF0), "tables reach past"},
        {"the strings cut off", good.substr(0, good.size() * 3 / 4), "a string"},
        {"a string longer than the file", WithWord(good, last, 0xFFFFFF00), "a string"},
        {"a string not ended by NUL", WithWord(good, last, WordAt(good, last) - 1), "a string"},
        {"a catalog in ISO-8859-1", ReadAll(latin1Path), "iso-8859-1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        GUI::MessageCatalog catalog;
        ASSERT_TRUE(GUI::MessageCatalog::Parse(good, catalog, why));  // filled before
        why.clear();
        EXPECT_FALSE(GUI::MessageCatalog::Parse(row.bytes, catalog, why));
        EXPECT_NE(why.find(row.reason), std::string::npos) << why;
        EXPECT_EQ(catalog.Size(), 0u);
        EXPECT_EQ(catalog.Find("确定"), nullptr);
    }
}

TEST(MessageCatalog, SkipsATranslationThatIsNotUtf8AndKeepsTheOthers) {
    TempWorkingDir dir;
    std::string bytes = Compiled(dir);
    const auto at = bytes.find("Please wait");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 6] = '\xFF';
    GUI::MessageCatalog catalog;
    std::string why;
    ASSERT_TRUE(GUI::MessageCatalog::Parse(bytes, catalog, why)) << why;
    EXPECT_EQ(catalog.Find("请稍后"), nullptr);
    ASSERT_NE(catalog.Find("确定"), nullptr);
    EXPECT_EQ(*catalog.Find("确定"), "OK");
}
