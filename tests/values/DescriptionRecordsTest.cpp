/*
 * Checks that copying and assigning the toolkit's description records keeps their values, shares
 * the OGRE material and leaves each record its own strings. The material tests run in a fixture
 * that holds one OGRE engine for the whole suite; the others need no engine and are plain tests.
 * Records of plain data are compared as raw bytes, while records with strings are compared field
 * by field.
 */
#include <QmrGui/DescriptionRecords.h>

#include <OgreLogManager.h>
#include <OgreMaterial.h>
#include <OgreMaterialManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <type_traits>

// Checked while compiling: a GuiScrollBox that becomes copyable breaks the build, not a test run.
static_assert(!std::is_copy_constructible<GuiScrollBox>::value, "GuiScrollBox cannot be copied");
static_assert(!std::is_copy_assignable<GuiScrollBox>::value, "GuiScrollBox cannot be assigned");

namespace {

// A real OGRE engine without a render system: enough for MaterialManager to make materials.
class DescriptionRecordsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The log manager comes first because Root makes one of its own, with its own log, when it
        // finds none.
        s_pLog = new Ogre::LogManager();
        s_pLog->createLog("records-test", true, false, true);  // no file, no console
        s_pRoot = new Ogre::Root("", "", "");
    }
    static void TearDownTestSuite() {
        // Reverse order of the setup: Root still logs while it shuts down, so the log manager has
        // to outlive it.
        delete s_pRoot;
        delete s_pLog;
    }

    // Materials stay registered with the manager after a test ends, and a second create of the
    // same name in a group throws, so each test needs a name of its own.
    static Ogre::MaterialPtr MakeMaterial(const char* name) {
        return Ogre::MaterialManager::getSingleton().create(name,
                                                            Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    }

    static Ogre::LogManager* s_pLog;
    static Ogre::Root* s_pRoot;
};

Ogre::LogManager* DescriptionRecordsTest::s_pLog = nullptr;
Ogre::Root* DescriptionRecordsTest::s_pRoot = nullptr;

TEST_F(DescriptionRecordsTest, CopiedMaterialRecordSharesTheMaterialAndOwnsItsStrings) {
    GUI::GuiMaterial source;
    source.m_iId = 7;
    source.m_csName = u"stone";
    source.m_csTexture = u"stone.png";
    source.m_fScrollV = -0.25f;
    source.m_uFlags = 0xDEADBEEFu;
    source.m_pMaterial = MakeMaterial("CopiedMaterial");
    // The manager holds references too, so the test counts from this baseline and not from an
    // absolute number.
    const long before = source.m_pMaterial.use_count();

    GUI::GuiMaterial copy(source);
    EXPECT_EQ(copy.m_pMaterial.get(), source.m_pMaterial.get());
    EXPECT_EQ(source.m_pMaterial.use_count(), before + 1);
    EXPECT_EQ(copy.m_iId, 7);
    EXPECT_EQ(copy.m_fScrollV, -0.25f);
    EXPECT_EQ(copy.m_uFlags, 0xDEADBEEFu);
    EXPECT_EQ(copy.m_csTexture, CString(u"stone.png"));

    // Both a replaced string and one appended to in place must leave the source alone, which a
    // shared text buffer would not.
    copy.m_csName = u"moss";
    copy.m_csTexture += u'~';
    EXPECT_EQ(source.m_csName, CString(u"stone"));
    EXPECT_EQ(source.m_csTexture, CString(u"stone.png"));
    EXPECT_EQ(copy.m_pMaterial.get(), source.m_pMaterial.get());

    GUI::GuiMaterial assigned;
    assigned = source;
    EXPECT_EQ(assigned.m_pMaterial.get(), source.m_pMaterial.get());
    // Two more than the baseline: the earlier copy is still alive and holds its reference beside
    // the assigned record.
    EXPECT_EQ(source.m_pMaterial.use_count(), before + 2);
    EXPECT_EQ(assigned.m_csName, CString(u"stone"));
}

TEST_F(DescriptionRecordsTest, AssigningAnEmptyMaterialReleasesTheTargetsMaterial) {
    GUI::GuiOverlay target;
    target.m_csName = u"old";
    target.m_pMaterial = MakeMaterial("ReleasedMaterial");
    // Keeps the material alive and countable once the target lets go. It is taken before the count
    // is read, so held already includes it and the assignment should lower it by exactly one.
    const Ogre::MaterialPtr watcher = target.m_pMaterial;
    const long held = watcher.use_count();

    GUI::GuiOverlay source;
    source.m_csName = u"new";
    source.m_fAlpha = 0.5f;
    source.m_byVisible = 1;
    target = source;

    EXPECT_FALSE(target.m_pMaterial);
    EXPECT_EQ(watcher.use_count(), held - 1);
    EXPECT_EQ(target.m_csName, CString(u"new"));
    EXPECT_EQ(target.m_fAlpha, 0.5f);
    EXPECT_EQ(target.m_byVisible, 1);
}

// A suite name of its own, as gtest does not let TEST and TEST_F share one.
TEST(DescriptionRecords, ScrollBoxStartsWithAnEmptyLineArray) {
    GuiScrollBox box;
    EXPECT_TRUE(box.m_csaLines.IsEmpty());
    EXPECT_EQ(box.m_csaLines.GetSize(), 0);
    box.m_csaLines.Add(CString(u"第一行"));  // destroyed with the record
    EXPECT_EQ(box.m_csaLines.GetAt(0), CString(u"第一行"));
}

// The plain blocks copy bit for bit, whatever the bits are.
template <typename Record>
void ExpectBitForBitCopies() {
    Record source;
    unsigned char pattern[sizeof(Record)];
    // The step 37 is odd, so the low byte takes 256 different values before it repeats; the bytes
    // start 0xA5, 0x80, 0xEF. A skipped or swapped field therefore shows up.
    for (std::size_t i = 0; i < sizeof pattern; ++i) pattern[i] = static_cast<unsigned char>(0xA5 ^ (i * 37));
    std::memcpy(static_cast<void*>(&source), pattern, sizeof pattern);

    const Record copy(source);
    // memcmp sees padding as well, which a memberwise copy need not carry over. Only trivially
    // copyable records without padding belong here, never one with a string.
    EXPECT_EQ(std::memcmp(&copy, pattern, sizeof pattern), 0);
    Record assigned;
    assigned = source;
    EXPECT_EQ(std::memcmp(&assigned, pattern, sizeof pattern), 0);
}

TEST(DescriptionRecords, PlainBlocksCopyBitForBit) {
    // 28 words of 4 bytes make 112.
    static_assert(sizeof(GuiSpeak) == 112 && sizeof(GuiExpress) == 112, "28-word blocks");
    ExpectBitForBitCopies<GuiSpeak>();
    ExpectBitForBitCopies<GuiExpress>();
    ExpectBitForBitCopies<GuiSoundControl>();
}

TEST(DescriptionRecords, TextRecordsCopyFieldByField) {
    GuiDisplayBox box;
    box.m_iMaxLines = 12;
    box.m_byAutoScroll = 1;
    box.m_csText = u"公告";
    GuiDisplayBox copy(box);
    copy.m_csText = u"changed";
    EXPECT_EQ(copy.m_iMaxLines, 12);
    EXPECT_EQ(copy.m_byAutoScroll, 1);
    EXPECT_EQ(box.m_csText, CString(u"公告"));

    GuiEditBox edit;
    edit.m_byMaskChar = '*';
    edit.m_csText = u"name";
    GuiEditBox other;
    // The target starts with text, so the assignment has to replace a value and not just fill an
    // empty one.
    other.m_csText = u"previous";
    other = edit;
    EXPECT_EQ(other.m_byMaskChar, '*');
    EXPECT_EQ(other.m_csText, CString(u"name"));
}

}  // namespace
