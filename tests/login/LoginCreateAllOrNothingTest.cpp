// Create is all or nothing. A diagnostics hook may throw (its exception is the game's and leaves
// through Create), wherever in the build the toolkit or the screen calls it: before the
// exception leaves, everything the build made is gone again (CEGUI windows, the imageset, the
// textures and images, what the screen kept). Release then finds nothing left to do, and the
// next Create builds a screen that answers clicks and keys.
#include "LoginFixture.h"

#include <QmrGui/ClientInput.h>
#include <QmrGui/Diagnostics.h>
#include <QmrGui/ResourceSetup.h>

#include <CEGUI/CEGUI.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using GUI::DiagnosticKind;

struct HookThrew : std::runtime_error {
    HookThrew() : std::runtime_error("the game's hook") {}
};

// Throws at the first diagnostic of the row's kind about the row's file; hears the rest.
struct ThrowingHook {
    DiagnosticKind kind = DiagnosticKind::FileMissing;
    std::string file;
    bool armed = false;
    int heard = 0;

    static void Hear(const GUI::Diagnostic& diagnostic, void* context) {
        auto& hook = *static_cast<ThrowingHook*>(context);
        ++hook.heard;
        const std::string file = diagnostic.file;
        const bool fileMatches = file.size() >= hook.file.size() &&
                                 file.compare(file.size() - hook.file.size(), hook.file.size(), hook.file) == 0;
        if (hook.armed && diagnostic.kind == hook.kind && fileMatches) {
            hook.armed = false;
            throw HookThrew();
        }
    }
};

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

using Breaking = std::function<void(const fs::path& game, const fs::path& look)>;

Breaking Remove(const char* file) {
    return [=](const fs::path& game, const fs::path&) { fs::remove(game / file); };
}
Breaking Bytes(const char* file, const char* bytes) {
    return [=](const fs::path& game, const fs::path&) { Write(game / file, bytes); };
}
Breaking RemoveLook(const char* file) {
    return [=](const fs::path&, const fs::path& look) { fs::remove(look / file); };
}
Breaking Replace(const char* file, const char* from, const char* to) {
    return [=](const fs::path& game, const fs::path&) {
        std::string text = Read(game / file);
        const std::size_t at = text.find(from);
        ASSERT_NE(std::string::npos, at) << from;
        text.replace(at, std::string(from).size(), to);
        Write(game / file, text);
    };
}

// One place in the build where the toolkit or the screen tells the game of a problem.
struct ThrowRow {
    const char* name;
    Breaking breakIt;
    DiagnosticKind kind;
    const char* file;  // the diagnostic's file ends with this
};

// In the order Create meets them.
const ThrowRow kRows[] = {
    // registering the imageset, before any control
    {"ImagesetFileMissing", Remove("CLogonIni.ini"), DiagnosticKind::FileMissing, "CLogonIni.ini"},
    {"ImagesetPictureMissing", Remove("LogonImages.png"), DiagnosticKind::FileMissing, "LogonImages.png"},
    // its picture already a texture, some of its listed images made
    {"ImagesetListsAMissingImage",
     Replace("CLogonIni.ini", "EnterImage=", "Images=EnterImage,LoginImage,GoneImage\nEnterImage="),
     DiagnosticKind::ImageMissing, "CLogonIni.ini"},
    // the toolkit's look, loaded with the first control
    {"SchemeMissing", RemoveLook("QmrGui.scheme"), DiagnosticKind::LookUnavailable, "QmrGui.scheme"},
    {"FontDefinitionMissing", RemoveLook("QmrGui.font"), DiagnosticKind::LookUnavailable, "QmrGui.font"},
    // the background, with two controls made
    {"BackgroundMissing", Remove("Background/login.jpg"), DiagnosticKind::FileMissing, "login.jpg"},
    {"BackgroundNotAPicture", Bytes("Background/login.jpg", "words, not pixels"), DiagnosticKind::PictureUndecodable,
     "login.jpg"},
    // the placed controls, one after the other
    {"EnterPlacementMalformed", Replace("CLogin.ini", "Enter=268,398,264,42", "Enter=268,398"),
     DiagnosticKind::EntryMalformed, "CLogin.ini"},
    {"EnterImageMissing", Replace("CLogonIni.ini", "EnterImage=", "OtherImage="), DiagnosticKind::ImageMissing,
     "CLogonIni.ini"},
    {"ExitPlacementMissing", Replace("CLogin.ini", "Exit=", "Exits="), DiagnosticKind::EntryMissing, "CLogin.ini"},
    {"PasswordPlacementMalformed", Replace("CLogin.ini", "Password=318,316,214,30", "Password=a,b,c,d"),
     DiagnosticKind::EntryMalformed, "CLogin.ini"},
    {"SaveNamePlacementMissing", Replace("CLogin.ini", "SaveName=318", "Saved=318"), DiagnosticKind::EntryMissing,
     "CLogin.ini"},
    // the check box's images, the last step before the screen is built
    {"SaveNameImageMissing", Replace("CLogonIni.ini", "SaveNameImage1=", "SaveNameImageOn="),
     DiagnosticKind::ImageMissing, "CLogonIni.ini"},
};

void PrintTo(const ThrowRow& row, std::ostream* out) { *out << row.name; }

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

class CreateAllOrNothingTest : public LoginTest, public ::testing::WithParamInterface<ThrowRow> {
protected:
    CreateAllOrNothingTest() {
        const fs::path look = m_dir.Path() / "look";
        fs::create_directories(look);
        for (const char* file : {"QmrGui.scheme", "QmrGui.looknfeel", "QmrGui.font"}) {
            fs::copy_file(fs::path(TEVRANO_GUI_ASSETS_DIR) / file, look / file);
        }
        GUI::SetupDefaultResourceGroups((look.string() + "/").c_str(), nullptr);
        WriteLoginIni("[Audio]\nClick=click.wav\n");
    }
    ~CreateAllOrNothingTest() override { GUI::SetDiagnosticHook(nullptr, nullptr); }

    // Nothing of a screen in CEGUI: no more windows than before it, and none of its textures
    // and images (the imageset's, the background's); the toolkit's look may stay.
    void ExpectNothingOfTheScreen(std::size_t windowsBefore) {
        GUI::ClientFramePump(0.016);  // CEGUI frees destroyed windows here
        EXPECT_EQ(windowsBefore, m_cegui.WindowCount());
        EXPECT_EQ(nullptr, Find("background.pRealBack"));
        for (const std::string& texture : m_cegui.TextureNames()) {
            EXPECT_FALSE(StartsWith(texture, "QmrGui/Imageset/") || StartsWith(texture, "QmrGui/Picture/"))
                << "texture " << texture << " is left";
        }
        for (const std::string& image : m_cegui.ImageNames()) {
            EXPECT_FALSE(StartsWith(image, "Logon/") || StartsWith(image, "QmrGui/Picture/"))
                << "image " << image << " is left";
        }
    }
};

TEST_P(CreateAllOrNothingTest, AThrowingHookLeavesNothingBuiltAndTheNextCreateWorks) {
    const ThrowRow& row = GetParam();
    row.breakIt(m_dir.Path(), m_dir.Path() / "look");
    ThrowingHook hook;
    hook.kind = row.kind;
    hook.file = row.file;
    hook.armed = true;
    GUI::SetDiagnosticHook(&ThrowingHook::Hear, &hook);
    const std::size_t windowsBefore = m_cegui.WindowCount();

    RecordingLogin login;
    EXPECT_THROW(login.Create(m_cegui.Root()), HookThrew);
    ASSERT_FALSE(hook.armed) << "the row's diagnostic never came";
    EXPECT_FALSE(CGuiLoginProbe::IsCreated(login));
    EXPECT_EQ(nullptr, CGuiLoginProbe::Root(login)) << "the root the failed build was given is not kept";
    EXPECT_EQ("", CGuiLoginProbe::ClickSound(login).ToUtf8());
    EXPECT_EQ("", CGuiLoginProbe::Screen(login).GetClickSound().ToUtf8()) << "nor the click sound it gave the toolkit";
    EXPECT_EQ(-1, login.SetDefaultUserName(u"x")) << "a screen that is not built";
    ExpectNothingOfTheScreen(windowsBefore);

    EXPECT_EQ(0, login.Release());
    ExpectNothingOfTheScreen(windowsBefore);

    // The folder is as broken as before; the hook only listens now.
    ASSERT_EQ(0, login.Create(m_cegui.Root()));
    ASSERT_EQ(0, login.Show(true));
    GUI::ClientFramePump(0.016);
    Click("background.pLogin");
    GUI::ClientFramePump(0.016);
    EXPECT_EQ(1, login.registers);
    GUI::ClientKeyDown(CEGUI::Key::Tab);
    EXPECT_TRUE(IsActive("background.pName"));
    Type(U"ab");
    GUI::ClientKeyDown(CEGUI::Key::Return);
    EXPECT_TRUE(IsActive("background.pPasd"));
    Type(U"cd");
    GUI::ClientKeyDown(CEGUI::Key::Return);
    EXPECT_EQ(1, login.logins);
    EXPECT_EQ("ab", login.GetUserNameW().ToUtf8());
    EXPECT_EQ("cd", login.GetPassword().ToUtf8());

    EXPECT_EQ(0, login.Release());
    ExpectNothingOfTheScreen(windowsBefore);
}

INSTANTIATE_TEST_SUITE_P(Places, CreateAllOrNothingTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<ThrowRow>& row) { return std::string(row.param.name); });

}  // namespace
