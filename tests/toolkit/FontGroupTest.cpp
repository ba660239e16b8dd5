// The font group of SetupDefaultResourceGroups(look, nullptr): fontconfig is asked only when
// the toolkit loads a font from that group, and the group then holds fontconfig's folder.
#include "ToolkitFixture.h"

#include <QmrGui/ResourceSetup.h>

#include <CEGUI/DefaultResourceProvider.h>
#include <CEGUI/Font.h>
#include <CEGUI/FontManager.h>
#include <CEGUI/System.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Pins down which folder the toolkit's font resource group holds after setup, after a screen is
// built, and when a look or the game brings its own font. Build makes the toolkit load its font,
// so whether the group is read before or after it is what tells the cases apart. The folder is
// read back through CEGUI's resource provider, cast unchecked to DefaultResourceProvider, so a
// live System with a provider of that type is needed.
std::string FontGroupFolder() {
    auto& provider = static_cast<CEGUI::DefaultResourceProvider&>(*CEGUI::System::getSingleton().getResourceProvider());
    return provider.getResourceGroupDirectory(GUI::kGuiFontResourceGroup).c_str();
}

// A look folder with the shipped scheme and looknfeel and the given font definition.
std::string LookWithFont(const fs::path& folder, const std::string& fontDefinition) {
    fs::create_directories(folder);
    for (const char* file : {"QmrGui.scheme", "QmrGui.looknfeel"}) {
        fs::copy_file(fs::path(TEVRANO_GUI_ASSETS_DIR) / file, folder / file);
    }
    std::ofstream(folder / "QmrGui.font") << fontDefinition;
    return folder.string() + "/";
}

// FontManager::get throws for a name it does not know, so call this only after Build has loaded
// the font.
std::string FontFileOf(const char* name) {
    const CEGUI::Font& font = CEGUI::FontManager::getSingleton().get(name);
    return font.getFileName().c_str();
}

class FontGroupTest : public ToolkitTest {};

TEST_F(FontGroupTest, FontconfigsFolderIsSetWhenTheToolkitLoadsItsFontNotBefore) {
    EXPECT_EQ("", FontGroupFolder()) << "set before any font was loaded";
    RecordingScreen screen;
    Build(screen);
    // Without this check the next comparison would also pass if fontconfig found nothing and the
    // group stayed empty.
    ASSERT_NE('\0', *GUI::SystemCjkFontFolder());
    EXPECT_EQ(GUI::SystemCjkFontFolder(), FontGroupFolder());
    EXPECT_TRUE(CEGUI::FontManager::getSingleton().isDefined(GUI::kToolkitFontName));
}

TEST_F(FontGroupTest, AFolderGivenEarlierGivesWayToFontconfigsOnTheNextSetup) {
    const std::string stale = (m_dir.Path() / "no-fonts-here").string() + "/";
    ASSERT_TRUE(GUI::SetupDefaultResourceGroups(TEVRANO_GUI_ASSETS_DIR, stale.c_str()));
    EXPECT_EQ(stale, FontGroupFolder());
    ASSERT_TRUE(GUI::SetupDefaultResourceGroups(TEVRANO_GUI_ASSETS_DIR, nullptr));
    EXPECT_EQ("", FontGroupFolder());
    RecordingScreen screen;
    Build(screen);
    EXPECT_EQ(GUI::SystemCjkFontFolder(), FontGroupFolder());
}

TEST_F(FontGroupTest, ALookWithAFontOfItsOwnLeavesTheFontGroupAlone) {
    const fs::path look = m_dir.Path() / "own-look";
    const std::string system = std::string(GUI::SystemCjkFontFolder()) + GUI::SystemCjkFontFile();
    // The resource group named in this definition is the look's, so own.ttc is sought in the look
    // folder and the font group has no part in the load.
    const std::string folder =
        LookWithFont(look,
                     "<?xml version=\"1.0\" ?>\n<Font version=\"3\" name=\"QmrGui-CJK\" filename=\"own.ttc\" "
                     "resourceGroup=\"QmrGui\" type=\"FreeType\" size=\"14\"/>\n");
    fs::copy_file(system, look / "own.ttc");
    ASSERT_TRUE(GUI::SetupDefaultResourceGroups(folder.c_str(), nullptr));
    RecordingScreen screen;
    Build(screen);
    EXPECT_EQ("own.ttc", FontFileOf(GUI::kToolkitFontName));
    EXPECT_EQ("", FontGroupFolder()) << "fontconfig's folder set for a look that does not use it";
}

TEST_F(FontGroupTest, AFolderTheGameSetsAfterSetupIsKept) {
    const fs::path fonts = m_dir.Path() / "game-fonts";
    fs::create_directories(fonts);
    // Copied under a fixed name, whatever fontconfig's file is called, because that is the file
    // name the loaded toolkit font must report below.
    fs::copy_file(std::string(GUI::SystemCjkFontFolder()) + GUI::SystemCjkFontFile(), fonts / "wqy-microhei.ttc");
    auto& provider = static_cast<CEGUI::DefaultResourceProvider&>(*CEGUI::System::getSingleton().getResourceProvider());
    provider.setResourceGroupDirectory(GUI::kGuiFontResourceGroup, fonts.string() + "/");
    RecordingScreen screen;
    Build(screen);
    EXPECT_EQ(fonts.string() + "/", FontGroupFolder());
    EXPECT_EQ("wqy-microhei.ttc", FontFileOf(GUI::kToolkitFontName));
}

TEST_F(FontGroupTest, AnEmptyFontFolderIsRefused) {
    // Null asks for fontconfig's folder, while an empty string is an error and makes the setup
    // return false.
    EXPECT_FALSE(GUI::SetupDefaultResourceGroups(TEVRANO_GUI_ASSETS_DIR, ""));
}

}  // namespace
