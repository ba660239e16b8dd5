// Imagesets from their INI file, registered again, and their failures.
#include "ToolkitFixture.h"

#include <CEGUI/CEGUI.h>

// Registers imagesets from small INI files and asks CEGUI's ImageManager which images exist
// afterwards, under names of the form imageset/entry. Entries named in an Images list are defined
// by CreateImageset itself; without that list an image appears only once a control asks for it. A
// name belongs to the builder that registered it last, and that builder's UnloadAll takes the
// images and texture away. A missing file or picture fails the whole imageset, while a bad entry
// costs only that entry.
TEST_F(ToolkitTest, AnImagesetWithoutAnImageListMakesImagesWhenAsked) {
    m_dir.WriteFile("Plain.ini",
                    "[Logon]\nPicture=.\\Logon\\logon.png\nEnterImage=0,0,20,10\nSaveNameImage0=0,10,17,10\n"
                    "SaveNameImage1=20,10,17,10\n");
    RecordingScreen screen;
    ASSERT_EQ(0, screen.CreateImageset(u"Plain", u"Logon", u".\\Plain.ini", 1));
    EXPECT_FALSE(CEGUI::ImageManager::getSingleton().isDefined("Plain/EnterImage"));
    GUI::Button* button = screen.AddButtonGui(u"b", u"Plain", u"EnterImage", u"Logon", u"Enter", u".\\CLogin.ini", 1);
    EXPECT_EQ(CEGUI::String("Plain/EnterImage"), button->GetCeguiWindow()->getProperty("NormalImage"));
    GUI::CheckBox* check = screen.AddCheckBoxGui(u"c", u"", u"", u"Logon", u"SaveName", u".\\CLogin.ini", 1, 1);
    EXPECT_EQ(0, check->SetCheckImage(u"Plain", u"SaveNameImage0", u"SaveNameImage1", 17, 17));
    // One missing image is enough for -1, even though SaveNameImage0 was found by the call before.
    EXPECT_EQ(-1, check->SetCheckImage(u"Plain", u"SaveNameImage0", u"NoSuchImage", 17, 17));
    screen.UnloadAll();
    EXPECT_FALSE(CEGUI::ImageManager::getSingleton().isDefined("Plain/EnterImage"));
}

// An image list longer than any fixed buffer is read whole: its last image is defined too.
TEST_F(ToolkitTest, ALongImageListIsReadWhole) {
    std::string list;
    std::string entries;
    for (int i = 0; i < 600; ++i) {
        // Counting from 1000 keeps the names equally long, from Image1000 to Image1599.
        const std::string name = "Image" + std::to_string(1000 + i);
        list += (i ? "," : "") + name;
        entries += name + "=0,0,1,1\n";
    }
    // 600 names of 9 characters and 599 commas make 5999 characters; the check keeps the list past
    // 4096 if the loop is ever changed.
    ASSERT_GT(list.size(), 4096u);
    m_dir.WriteFile("Long.ini", "[Logon]\nPicture=.\\Logon\\logon.png\nImages=" + list + "\n" + entries);
    RecordingScreen screen;
    ASSERT_EQ(0, screen.CreateImageset(u"Long", u"Logon", u".\\Long.ini", 1));
    EXPECT_TRUE(CEGUI::ImageManager::getSingleton().isDefined("Long/Image1000"));
    EXPECT_TRUE(CEGUI::ImageManager::getSingleton().isDefined("Long/Image1599"));
    screen.UnloadAll();
}

TEST_F(ToolkitTest, RegisteringTheSameImagesetAgainReplacesIt) {
    RecordingScreen first;
    RecordingScreen second;
    // Only the difference from this baseline matters: three registrations may add just one
    // texture, so each replaced one must be released.
    const std::size_t textures = m_cegui.TextureCount();
    ASSERT_EQ(0, first.CreateImageset(u"Logon", u"Logon", u".\\CLogonIni.ini", 1));
    ASSERT_EQ(0, first.CreateImageset(u"Logon", u"Logon", u".\\CLogonIni.ini", 1));   // without an unload
    ASSERT_EQ(0, second.CreateImageset(u"Logon", u"Logon", u".\\CLogonIni.ini", 1));  // by another builder
    EXPECT_EQ(textures + 1, m_cegui.TextureCount());
    EXPECT_TRUE(CEGUI::ImageManager::getSingleton().isDefined("Logon/EnterImage"));
    first.UnloadAll();  // no longer its imageset: nothing of the second's goes
    EXPECT_TRUE(CEGUI::ImageManager::getSingleton().isDefined("Logon/EnterImage"));
    second.UnloadAll();
    EXPECT_FALSE(CEGUI::ImageManager::getSingleton().isDefined("Logon/EnterImage"));
    EXPECT_EQ(textures, m_cegui.TextureCount());
    // An image the client left under the same name is no duplicate either.
    CEGUI::ImageManager::getSingleton().create("BasicImage", "Logon/EnterImage");
    // ImageManager::create throws for a name already in use, so the leftover image must be dealt
    // with first for this to return 0.
    EXPECT_EQ(0, first.CreateImageset(u"Logon", u"Logon", u".\\CLogonIni.ini", 1));
}

TEST_F(ToolkitTest, AnImagesetThatCannotBeReadFailsWithALogLine) {
    m_dir.WriteFile("NoPicture.ini", "[Logon]\nEnterImage=0,0,20,10\n");
    m_dir.WriteFile("MissingPicture.ini", "[Logon]\nPicture=.\\nowhere.png\nEnterImage=0,0,20,10\n");
    // Outside starts at 50 and is 20 wide, so it ends at 70, past the picture's edge; Words holds
    // letters where numbers belong. Both are listed, yet the imageset still registers.
    m_dir.WriteFile("BadImages.ini",
                    "[Logon]\nPicture=.\\Logon\\logon.png\nImages=Outside,Words\nOutside=50,0,20,10\nWords=a,b\n");
    RecordingScreen screen;
    EXPECT_EQ(-1, screen.CreateImageset(u"A", u"Logon", u".\\NoPicture.ini", 1));
    EXPECT_EQ(-1, screen.CreateImageset(u"B", u"Logon", u".\\MissingPicture.ini", 1));
    EXPECT_EQ(-1, screen.CreateImageset(u"C", u"Logon", u".\\NoSuchFile.ini", 1));
    EXPECT_EQ(0, screen.CreateImageset(u"D", u"Logon", u".\\BadImages.ini", 1));
    EXPECT_FALSE(CEGUI::ImageManager::getSingleton().isDefined("D/Outside"));
    EXPECT_FALSE(CEGUI::ImageManager::getSingleton().isDefined("D/Words"));
    const std::string log = LogText();
    EXPECT_NE(std::string::npos, log.find("the imageset A has no picture"));
    EXPECT_NE(std::string::npos, log.find("nowhere.png"));
    EXPECT_NE(std::string::npos, log.find("[Logon] Outside reaches "));
    // The buttons of a failed imageset are made, without images.
    GUI::Button* button = screen.AddButtonGui(u"b", u"B", u"EnterImage", u"Logon", u"Enter", u".\\CLogin.ini", 1);
    // The window must exist whatever became of imageset B, so a screen with a missing picture
    // keeps its buttons.
    ASSERT_NE(nullptr, button->GetCeguiWindow());
    EXPECT_EQ(CEGUI::String(""), button->GetCeguiWindow()->getProperty("NormalImage"));
}
