// GUICreate's plain services: string conversion, settings, the extension callbacks.
#include "ToolkitFixture.h"

#include <CEGUI/CEGUI.h>
#include <QmrIniProc/IniProc.h>

TEST_F(ToolkitTest, StringsCrossIntoCeguiAsCodePointsWithSurrogatePairsKept) {
    RecordingScreen screen;
    struct Row {
        std::u16string wide;
        std::u32string codePoints;
    };
    // Each row pairs UTF-16 units with the code points expected. For D83D DE00 that is 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600. The last row takes U+20000 and U+10FFFF, the highest code
    // point there is.
    const Row rows[] = {
        {u"", U""},
        {u"abc", U"abc"},
        {u"\u767b\u5f55", U"\u767b\u5f55"},
        {u"a\xD83D\xDE00z", U"a\U0001F600z"},
        {u"\xD840\xDC00\xDBFF\xDFFF", U"\U00020000\U0010FFFF"},
    };
    for (const Row& row : rows) {
        const CEGUI::String cegui = screen.GetCStringtoString(CString(row.wide));
        // The length counts code points, so the emoji row gives 3 from four UTF-16 units. It is
        // asserted first because the loop indexes `cegui` by the expected size.
        ASSERT_EQ(row.codePoints.size(), cegui.length());
        for (std::size_t i = 0; i < row.codePoints.size(); ++i) EXPECT_EQ(row.codePoints[i], cegui[i]);
        EXPECT_EQ(CString(row.wide), screen.GetStringtoMFCCString(cegui));
    }
    // An unpaired surrogate becomes U+FFFD.
    const CEGUI::String lone = screen.GetCStringtoString(CString(u"x\xD800y"));
    // Length 3 shows that the lone surrogate takes one place and does not swallow the `y` after
    // it.
    ASSERT_EQ(3u, lone.length());
    EXPECT_EQ(0xFFFDu, lone[1]);
}

TEST_F(ToolkitTest, SettingsAreReadFromTheIniFile) {
    // The bytes of csName are the UTF-8 form of U+767B U+5F55, which the read below must return as
    // two UTF-16 units.
    m_dir.WriteFile("CLogin.ini", "[SaveName]\nSave=1\ncsName=\xE7\x99\xBB\xE5\xBD\x95\n");
    RecordingScreen screen;
    EXPECT_EQ(CString(u"1"), screen.GuiGetValueFromIni(u"SaveName", u"Save", u".\\CLogin.ini"));
    EXPECT_EQ(CString(u"\u767b\u5f55"), screen.GuiGetValueFromIni(u"SaveName", u"csName", u".\\CLogin.ini"));
    // A missing key and a missing file both read as empty text, so a caller cannot tell them
    // apart.
    EXPECT_EQ(CString(u""), screen.GuiGetValueFromIni(u"SaveName", u"Missing", u".\\CLogin.ini"));
    EXPECT_EQ(CString(u""), screen.GuiGetValueFromIni(u"SaveName", u"Save", u".\\NoSuchFile.ini"));
    screen.SetValue(u"click.wav", 1);
    EXPECT_EQ(CString(u"click.wav"), screen.GetClickSound());
    EXPECT_EQ(1, screen.GetClickSoundFlags());
}

// An entry's text comes back whole, far past any fixed buffer: a remembered name as long as
// the writer stored, in Chinese (outside the BMP too) as in ASCII.
TEST_F(ToolkitTest, LongSettingsComeBackWhole) {
    // The first row is 4096 units with a different last one, so a lost end shows. The third has
    // its surrogate pair at units 3000 and 3001, and the last is longer than a 16-bit length can
    // count.
    const std::u16string rows[] = {
        std::u16string(4095, u'a') + u"b",
        std::u16string(5000, u'n'),
        std::u16string(3000, u'\u767b') + u"\xD83D\xDE00" + std::u16string(3000, u'x'),
        std::u16string(70000, u'z'),
    };
    for (const std::u16string& value : rows) {
        ASSERT_EQ(TRUE, _WritePrivateProfileString(u"SaveName", u"csName", value.c_str(), u".\\CLogin.ini"));
        RecordingScreen screen;
        const CString read = screen.GuiGetValueFromIni(u"SaveName", u"csName", u".\\CLogin.ini");
        EXPECT_EQ(value.size(), read.Str().size());
        // Compared inside EXPECT_TRUE, so a failure reports the length and not up to 70000
        // characters.
        EXPECT_TRUE(read.Str() == value) << "a value of " << value.size() << " characters changed";
    }
}

TEST_F(ToolkitTest, TheExtensionCallbacksReachTheOrdinaryOnes) {
    RecordingScreen screen;
    GUI::Window& listener = screen;
    CString name(u"n");
    listener.OnQmrGuiExtendGuiListenKey(1, 28);
    listener.OnQmrGuiExtendSystemClickEvent(name, 3, 0, u"");
    // The extra parentheses keep the commas in the type and the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 28}}), screen.keys);
    ASSERT_EQ(1u, screen.clicks.size());
    EXPECT_EQ(3, screen.clicks[0].id);
}
