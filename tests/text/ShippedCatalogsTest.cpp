// The catalogs this tree ships (po/) against the code: every text the toolkit and the login
// screen wrap in Tr is in the template, every language translates every text of the template
// and no other, and each is built into a catalog the toolkit reads. Checked with gettext's own
// xgettext and msgcmp.
#include <QmrGuiText/MessageCatalog.h>

#include <GettextTools.h>
#include <TempWorkingDir.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = TEVRANO_SOURCE_DIR;
const fs::path kTemplate = kSource / "po" / "TevranoLogin.pot";

std::vector<std::string> ShippedLanguages() {
    std::vector<std::string> languages;
    for (const auto& entry : fs::directory_iterator(kSource / "po")) {
        if (entry.path().extension() == ".po") languages.push_back(entry.path().stem().string());
    }
    std::sort(languages.begin(), languages.end());
    return languages;
}

// The message ids of a .po or .pot file, the header's empty one left out.
int CountMessages(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) count += line.rfind("msgid \"", 0) == 0 && line != "msgid \"\"" ? 1 : 0;
    return count;
}

TEST(ShippedCatalogs, TheTemplateListsEveryTextTheCodeWraps) {
    TempWorkingDir dir;
    std::ofstream list(dir.Path() / "sources.txt");
    for (const char* layer : {"login", "toolkit", "backends"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kSource / layer)) {
            const fs::path& path = entry.path();
            if (path.extension() == ".cpp" || path.extension() == ".h") list << path.string() << '\n';
        }
    }
    list.close();
    const std::string extracted = (dir.Path() / "extracted.pot").string();
    const ToolRun xgettext = RunTool({XgettextProgram(), "--language=C++", "--from-code=UTF-8", "--keyword=Tr",
                                      "--files-from", (dir.Path() / "sources.txt").string(), "-o", extracted});
    ASSERT_EQ(xgettext.status, 0) << xgettext.output;
    ASSERT_TRUE(fs::exists(extracted)) << "xgettext found no Tr(...) texts at all";
    EXPECT_GE(CountMessages(extracted), 5) << "the four messages and the OK label";
    const ToolRun compared = RunTool({MsgcmpProgram(), "--use-untranslated", kTemplate.string(), extracted});
    EXPECT_EQ(compared.status, 0) << "texts wrapped in Tr but missing from po/TevranoLogin.pot:\n" << compared.output;
}

TEST(ShippedCatalogs, EachLanguageTranslatesExactlyTheTemplatesTextsAndIsBuilt) {
    const std::vector<std::string> languages = ShippedLanguages();
    ASSERT_FALSE(languages.empty());
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        const fs::path po = kSource / "po" / (language + ".po");
        const ToolRun translated = RunTool({MsgcmpProgram(), po.string(), kTemplate.string()});
        EXPECT_EQ(translated.status, 0) << "texts of the template not translated:\n" << translated.output;
        const ToolRun nothingElse = RunTool({MsgcmpProgram(), "--use-untranslated", kTemplate.string(), po.string()});
        EXPECT_EQ(nothingElse.status, 0) << "texts the template does not have:\n" << nothingElse.output;

        const fs::path built = fs::path(TEVRANO_BUILD_LOCALE_DIR) / language / "LC_MESSAGES" / "TevranoLogin.mo";
        std::ifstream in(built, std::ios::binary);
        ASSERT_TRUE(in) << built << " was not built";
        std::stringstream bytes;
        bytes << in.rdbuf();
        GUI::MessageCatalog catalog;
        std::string why;
        ASSERT_TRUE(GUI::MessageCatalog::Parse(bytes.str(), catalog, why)) << why;
        EXPECT_EQ(static_cast<int>(catalog.Size()), CountMessages(kTemplate));
    }
}

}  // namespace
