// The screen's texts in the game's language, read back from CEGUI's windows: with a catalog
// made by msgfmt the four messages, the message box's OK label and the two warnings beside the
// password box are translated, the language chosen by the game's call or by the environment;
// with no catalog for the language (or a broken one) they are the Chinese texts byte for byte.
#include "LoginFixture.h"

#include <GettextTools.h>
#include <LanguageEnvironment.h>

#include <QmrGui/ClientInput.h>
#include <QmrGui/Diagnostics.h>
#include <QmrGui/Language.h>

#include <CEGUI/Window.h>

#include <fstream>

namespace {

const char kEnglishPo[] = R"(msgid ""
msgstr "Content-Type: text/plain; charset=UTF-8\n"

msgid "请输入账号"
msgstr "Account, please"

msgid "请输入密码"
msgstr "Password, please"

msgid "请稍后"
msgstr "One moment"

msgid "连接超时"
msgstr "No answer in time"

msgid "确定"
msgstr "Got it"

msgid "大写锁定已打开"
msgstr "CAPS LOCK"

msgid "输入法已打开，密码可能无法输入"
msgstr "Input method on"
)";

// What the screen shows, in order: the OK label, the warnings beside the password box (Caps
// Lock, an input method), the prompts for the account and the password, the wait and its
// time-out.
struct ScreenTexts {
    std::string ok;
    std::string capsLock;
    std::string inputMethod;
    std::string enterAccount;
    std::string enterPassword;
    std::string wait;
    std::string timedOut;
};

bool operator==(const ScreenTexts& a, const ScreenTexts& b) {
    return a.ok == b.ok && a.capsLock == b.capsLock && a.inputMethod == b.inputMethod &&
           a.enterAccount == b.enterAccount && a.enterPassword == b.enterPassword && a.wait == b.wait &&
           a.timedOut == b.timedOut;
}

void PrintTo(const ScreenTexts& texts, std::ostream* out) {
    *out << "{" << texts.ok << " | " << texts.capsLock << " | " << texts.inputMethod << " | " << texts.enterAccount
         << " | " << texts.enterPassword << " | " << texts.wait << " | " << texts.timedOut << "}";
}

const ScreenTexts kChinese{"确定",   "大写锁定已打开", "输入法已打开，密码可能无法输入", "请输入账号", "请输入密码",
                           "请稍后", "连接超时"};
const ScreenTexts kEnglish{"Got it",           "CAPS LOCK",  "Input method on",  "Account, please",
                           "Password, please", "One moment", "No answer in time"};

class LoginTextsTest : public LoginTest {
protected:
    LoginTextsTest() {
        std::string why;
        EXPECT_NE(MakeCatalog(Catalogs(), "en", kEnglishPo, why), "") << why;
    }
    ~LoginTextsTest() override {
        GUI::SetLanguage(nullptr);
        GUI::SetCatalogFolder(nullptr);
        GUI::SetDiagnosticHook(nullptr, nullptr);
    }

    std::filesystem::path Catalogs() const { return m_dir.Path() / "locale"; }

    // The notice beside the password box: its text while shown, else nothing.
    static std::string NoticeText() {
        const CEGUI::Window& notice = Get("background.pPasd.Notice");
        return notice.isEffectiveVisible() ? notice.getText().c_str() : "";
    }

    // Builds the screen and walks it through each of its messages, reading each from CEGUI.
    ScreenTexts Walk() {
        ScreenTexts texts;
        RecordingLogin login;
        BuildShown(login);
        texts.ok = Get("background.pBox").getChild("OK")->getText().c_str();
        // Each warning on its own: Caps Lock while the box has the keyboard, then an input
        // method composing into it.
        Click("background.pPasd");
        GUI::ClientLockState(true, false);
        texts.capsLock = NoticeText();
        GUI::ClientLockState(false, false);
        GUI::ClientComposition("mi");
        texts.inputMethod = NoticeText();
        GUI::ClientComposition("");
        Click("background.pName");
        login.SetDefaultUserName(u"");
        login.SetDefaultPassword(u"");
        login.AutoLogin();
        texts.enterAccount = MessageBox().text;
        login.SetDefaultUserName(u"someone");
        login.AutoLogin();
        texts.enterPassword = MessageBox().text;
        login.SetDefaultPassword(u"secret");
        login.AutoLogin();
        texts.wait = MessageBox().text;
        GUI::ClientFramePump(10.0);
        texts.timedOut = MessageBox().text;
        EXPECT_EQ(1, login.logins);
        login.Release();
        return texts;
    }
};

struct Setting {
    const char* what;
    std::map<std::string, std::string> environment;
    const char* call;  // the game's SetLanguage; null: none (the environment's)
};

TEST_F(LoginTextsTest, ACatalogForTheLanguageTranslatesEveryText) {
    const Setting settings[] = {
        {"the game's call", {{"LANG", "C.UTF-8"}}, "en"},
        {"the game's call, a territory with no catalog of its own", {}, "en_US.UTF-8"},
        {"the call over the environment", {{"LANGUAGE", "de"}}, "en"},
        {"LANGUAGE, in the C locale", {{"LANGUAGE", "fr:en"}, {"LC_ALL", "C"}}, nullptr},
        {"LC_ALL over LANG", {{"LC_ALL", "en_GB.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, nullptr},
        {"LC_MESSAGES", {{"LC_MESSAGES", "en_AU"}, {"LANG", "C"}}, nullptr},
        {"LANG", {{"LANG", "en_US.UTF-8"}}, nullptr},
    };
    for (const Setting& setting : settings) {
        SCOPED_TRACE(setting.what);
        const LanguageEnvironment environment(setting.environment);
        GUI::SetCatalogFolder(Catalogs().c_str());
        EXPECT_TRUE(GUI::SetLanguage(setting.call));
        EXPECT_EQ(Walk(), kEnglish);
    }
}

TEST_F(LoginTextsTest, WithoutACatalogForTheLanguageTheTextsAreTheChineseBytes) {
    const Setting settings[] = {
        {"C chosen by the game", {{"LANGUAGE", "en"}}, "C"},
        {"a language with no catalog", {{"LANG", "en_US.UTF-8"}}, "fr"},
        {"the C locale", {{"LANG", "C.UTF-8"}}, nullptr},
        {"C in LC_ALL", {{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, nullptr},
        {"nothing set", {}, nullptr},
        {"C before English in LANGUAGE", {{"LANGUAGE", "C:en"}}, nullptr},
    };
    for (const Setting& setting : settings) {
        SCOPED_TRACE(setting.what);
        const LanguageEnvironment environment(setting.environment);
        GUI::SetCatalogFolder(Catalogs().c_str());
        EXPECT_FALSE(GUI::SetLanguage(setting.call));
        const ScreenTexts texts = Walk();
        EXPECT_EQ(texts, kChinese);
        EXPECT_EQ(texts.wait, "\xE8\xAF\xB7\xE7\xA8\x8D\xE5\x90\x8E");  // 请稍后, spelt out as bytes
    }
    // A game that names no folder, from a build tree: no catalogs at all.
    const LanguageEnvironment english(std::map<std::string, std::string>{{"LANGUAGE", "en"}});
    EXPECT_STREQ(GUI::InstalledCatalogFolder(), "");
    EXPECT_FALSE(GUI::SetCatalogFolder(nullptr));
    EXPECT_EQ(Walk(), kChinese);
}

TEST_F(LoginTextsTest, AChangeOfLanguageShowsInTheNextMessage) {
    GUI::SetCatalogFolder(Catalogs().c_str());
    ASSERT_TRUE(GUI::SetLanguage("en"));
    RecordingLogin login;
    BuildWaiting(login);
    EXPECT_EQ(MessageBox().text, kEnglish.wait);
    EXPECT_FALSE(GUI::SetLanguage("C"));
    GUI::ClientFramePump(10.0);
    EXPECT_EQ(MessageBox().text, kChinese.timedOut);
    login.Release();
}

void Note(const GUI::Diagnostic& diagnostic, void* heard) {
    static_cast<std::vector<std::string>*>(heard)->push_back(std::string(diagnostic.file) + ": " + diagnostic.found);
}

TEST_F(LoginTextsTest, ABrokenCatalogIsReportedOnceAndTheTextsStayChinese) {
    const std::filesystem::path catalog = Catalogs() / "en" / "LC_MESSAGES" / "TevranoLogin.mo";
    std::ofstream(catalog, std::ios::binary | std::ios::trunc) << "not a catalog at all, just some text";
    std::vector<std::string> heard;
    GUI::SetDiagnosticHook(&Note, &heard);
    GUI::SetCatalogFolder(Catalogs().c_str());
    EXPECT_FALSE(GUI::SetLanguage("en"));
    EXPECT_EQ(Walk(), kChinese);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], catalog.string() + ": not a gettext catalog (.mo): no magic number");

    // Mended in place: the next SetLanguage reads it again.
    std::string why;
    ASSERT_NE(MakeCatalog(Catalogs(), "en", kEnglishPo, why), "") << why;
    EXPECT_TRUE(GUI::SetLanguage("en"));
    EXPECT_EQ(Walk(), kEnglish);
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
