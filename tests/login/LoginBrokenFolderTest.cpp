// Broken game folders: for each, Create returns 0 and the process goes on, the game is told
// what is wrong (file, line, kind) through the diagnostics hook, and the player sees what the
// row says, read back from CEGUI's window tree.
#include "HeardDiagnostics.h"
#include "JpegClaiming.h"
#include "LoginFixture.h"

#include <PictureWriter.h>

#include <QmrGui/ClientInput.h>
#include <QmrGui/Diagnostics.h>
#include <QmrGui/ResourceSetup.h>

#include <CEGUI/CEGUI.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using GUI::DiagnosticKind;

// What the player sees, as the control tree shows it.
enum class Sees {
    WorkingScreen,  // every control placed and working: the account box types, Exit clicks
    NothingPlaced,  // the six placed controls at 0,0 with no size: nothing to type into or click
    EnterUnplaced,  // the Enter button at 0,0 with no size, the rest working
    NoImages,       // buttons without images, the rest working
    NoEnterImage,   // the Enter button without its image, the rest working
    NoBackground,   // no background picture, the rest working
    OwnLookNFeel,   // the usual screen whose edit boxes have the look's own green frame
};

// One way to break the game folder and what must follow. `sees` is only text for the failure
// trace; `check` picks the expectations that are run. With an empty `file`, `kind` and `line` are
// not looked at. A null `breakIt` leaves the folder whole.
struct FolderRow {
    const char* name;
    const char* sees;  // what the player sees, in words
    std::function<void(const fs::path& game, const fs::path& look)> breakIt;
    DiagnosticKind kind;
    const char* file;  // the diagnostic's file ends with this; "" for no diagnostic at all
    int line;          // its line; 0 when no line applies
    Sees check;
};

// Creates missing parent folders and replaces old content. The stream is a temporary, so it is
// closed, and its bytes written out, before the function returns.
void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that cannot be opened gives an empty string. Callers that then search the text find
// nothing, and their `replace` throws std::out_of_range instead of leaving the folder unbroken
// unnoticed.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The fixed seed gives the same bytes in every run, so a row that expects a certain diagnostic for
// them cannot change its result by chance.
std::string RandomBytes(std::size_t count) {
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// A complete picture in one flat colour, used as the base for damaged ones. The truncated row
// keeps its first 300 bytes, so it is a real cut only while the encoding is longer than that.
std::string SmallJpeg() {
    const std::vector<unsigned char> rgba(32 * 24 * 4, 120);
    return tevrano::EncodeJpeg(rgba.data(), 32, 24, 90);
}

// Each kind of odd file at `path`.
auto Missing(const char* file) {
    // Like the helpers below, returns the function that does the damage later, inside the row's
    // own folder. It keeps only the pointer `file`, so callers must pass text that lives on, such
    // as a literal.
    return [=](const fs::path& game, const fs::path&) { fs::remove(game / file); };
}
// The bytes are copied into the returned function, so the row owns them until its test runs.
auto Bytes(const char* file, std::string bytes) {
    return [=](const fs::path& game, const fs::path&) { Write(game / file, bytes); };
}
auto Directory(const char* file) {
    return [=](const fs::path& game, const fs::path&) {
        // The ordinary file has to go first, or no directory could be made under its name.
        fs::remove(game / file);
        fs::create_directory(game / file);
    };
}
auto Fifo(const char* file) {
    return [=](const fs::path& game, const fs::path&) {
        fs::remove(game / file);
        // mkfifo fails on a name that exists, hence the removal before it. A failed ASSERT leaves
        // only this function; the test body goes on with the failure recorded.
        ASSERT_EQ(0, ::mkfifo((game / file).c_str(), 0600));
    };
}
auto DeviceLink(const char* file) {
    return [=](const fs::path& game, const fs::path&) {
        fs::remove(game / file);
        // /dev/zero yields bytes without end, so a reader that waited for the end of the file
        // would not return.
        fs::create_symlink("/dev/zero", game / file);
    };
}
auto Huge(const char* file) {  // sparse: over the 64 MiB a settings file may have
    // Grows the existing file to 68157440 bytes, 1 MiB over the limit. Its old text stays at the
    // front, so size is the only thing wrong with it.
    return [=](const fs::path& game, const fs::path&) { fs::resize_file(game / file, 65u * 1024u * 1024u); };
}
// Swaps the `Enter=` line of the login settings for `entry`. The line feed is kept, so the other
// lines keep their numbers and a row can name the line at which the fault must be reported.
auto Placement(const char* entry) {
    return [=](const fs::path& game, const fs::path&) {
        std::string text = Read(game / "CLogin.ini");
        const std::size_t at = text.find("Enter=");
        // Replaces from `Enter=` up to the line feed, whatever the old numbers were.
        text.replace(at, text.find('\n', at) - at, entry);
        Write(game / "CLogin.ini", text);
    };
}
// Swaps the first `from` in the imageset file for `to`, which may differ in length. `from` must
// occur in the file exactly as given, or `replace` throws.
auto ImagesetLine(const char* from, const char* to) {
    return [=](const fs::path& game, const fs::path&) {
        std::string text = Read(game / "CLogonIni.ini");
        const std::size_t at = text.find(from);
        text.replace(at, std::string(from).size(), to);
        Write(game / "CLogonIni.ini", text);
    };
}
// Writes into the test's own copy of the look, so the shipped assets stay as they are.
auto LookFile(const char* file, std::string bytes) {
    return [=](const fs::path&, const fs::path& look) { Write(look / file, bytes); };
}
auto NoLookFile(const char* file) {
    return [=](const fs::path&, const fs::path& look) { fs::remove(look / file); };
}
// The game ships its own font beside its font definition, and that font is broken.
auto OwnFont(std::function<std::string()> bytes) {
    // Points the font definition at Own.ttf and then supplies that file or not. An empty `bytes`
    // leaves it missing, while a function that returns an empty string creates a file of no
    // length; the two are separate rows.
    return [=](const fs::path&, const fs::path& look) {
        Write(look / "QmrGui.font",
              "<?xml version=\"1.0\" ?>\n<Font version=\"3\" name=\"QmrGui-CJK\" filename=\"Own.ttf\" "
              "resourceGroup=\"QmrGui\" type=\"FreeType\" size=\"14\" nativeHorzRes=\"800\" nativeVertRes=\"600\" "
              "autoScaled=\"vertical\"/>\n");
        if (bytes) Write(look / "Own.ttf", bytes());
    };
}
// The game names a font folder of its own, and what the shipped font definition looks for
// there is missing or broken.
auto NamedFontFolder(std::function<std::string()> bytes) {
    // Leaves the font definition alone and breaks the folder it is told to search. An empty
    // `bytes` gives a folder without the font.
    return [=](const fs::path& game, const fs::path& look) {
        const fs::path fonts = game / "fonts";
        fs::create_directories(fonts);
        if (bytes) Write(fonts / "wqy-microhei.ttc", bytes());  // the file the shipped QmrGui.font names
        // Repeats the fixture's setup call, this time with a font folder instead of null. It has
        // to come before Create, which the test calls after this function.
        ASSERT_TRUE(GUI::SetupDefaultResourceGroups((look.string() + "/").c_str(), (fonts.string() + "/").c_str()));
    };
}
// The first fiftieth of the system's CJK font: 5000000 bytes would give 100000. The file starts as
// a real font and then breaks off, unlike the random bytes of the other rows.
std::string CutFont() {
    const std::string font = Read(fs::path(GUI::SystemCjkFontFolder()) / GUI::SystemCjkFontFile());
    return font.substr(0, font.size() / 50);
}

// Spelled as the diagnostics give them; the test compares them with the end of the reported path.
const char* const kLoginIni = ".\\CLogin.ini";
const char* const kLogonIni = ".\\CLogonIni.ini";
const char* const kPicture = ".\\LogonImages.png";
const char* const kBackground = ".\\Background\\login.jpg";

const char* const kUnplaced = "the background and nothing else: the six placed controls sit at 0,0 with no size";
const char* const kNoImages = "every control placed and working; buttons and the check box show no images";
const char* const kNoBackground = "every control placed and working over an empty background";
const char* const kWorking = "the usual screen: the account box types, the buttons click";
const char* const kEnterUnplaced = "the Enter button at 0,0 with no size; the rest placed and working";

const FolderRow kRows[] = {
    {"Clean", kWorking, nullptr, DiagnosticKind::FileMissing, "", 0, Sees::WorkingScreen},
    // the login settings file
    {"LoginIniMissing", kUnplaced, Missing("CLogin.ini"), DiagnosticKind::FileMissing, kLoginIni, 0,
     Sees::NothingPlaced},
    {"LoginIniEmpty", kUnplaced, Bytes("CLogin.ini", ""), DiagnosticKind::SectionMissing, kLoginIni, 0,
     Sees::NothingPlaced},
    {"LoginIniBinary", kUnplaced, Bytes("CLogin.ini", RandomBytes(4096)), DiagnosticKind::SectionMissing, kLoginIni, 0,
     Sees::NothingPlaced},
    {"LoginIniDirectory", kUnplaced, Directory("CLogin.ini"), DiagnosticKind::FileUnreadable, kLoginIni, 0,
     Sees::NothingPlaced},
    {"LoginIniFifo", kUnplaced, Fifo("CLogin.ini"), DiagnosticKind::FileUnreadable, kLoginIni, 0, Sees::NothingPlaced},
    {"LoginIniDevice", kUnplaced, DeviceLink("CLogin.ini"), DiagnosticKind::FileUnreadable, kLoginIni, 0,
     Sees::NothingPlaced},
    {"LoginIniHuge", kUnplaced, Huge("CLogin.ini"), DiagnosticKind::FileUnreadable, kLoginIni, 0, Sees::NothingPlaced},
    // placements
    {"PlacementMissing", kEnterUnplaced, Placement("Entrance=1,2,3,4"), DiagnosticKind::EntryMissing, kLoginIni, 1,
     Sees::EnterUnplaced},
    {"PlacementNotNumbers", kEnterUnplaced, Placement("Enter=left,top,wide,high"), DiagnosticKind::EntryMalformed,
     kLoginIni, 2, Sees::EnterUnplaced},
    {"PlacementNegative", kEnterUnplaced, Placement("Enter=268,398,-264,42"), DiagnosticKind::EntryMalformed, kLoginIni,
     2, Sees::EnterUnplaced},
    {"PlacementHuge", kEnterUnplaced, Placement("Enter=1e30,398,264,42"), DiagnosticKind::EntryMalformed, kLoginIni, 2,
     Sees::EnterUnplaced},
    {"PlacementNaN", kEnterUnplaced, Placement("Enter=nan,398,264,42"), DiagnosticKind::EntryMalformed, kLoginIni, 2,
     Sees::EnterUnplaced},
    {"PlacementThreeNumbers", kEnterUnplaced, Placement("Enter=268,398,264"), DiagnosticKind::EntryMalformed, kLoginIni,
     2, Sees::EnterUnplaced},
    // the imageset file
    {"ImagesetMissing", kNoImages, Missing("CLogonIni.ini"), DiagnosticKind::FileMissing, kLogonIni, 0, Sees::NoImages},
    {"ImagesetEmpty", kNoImages, Bytes("CLogonIni.ini", ""), DiagnosticKind::SectionMissing, kLogonIni, 0,
     Sees::NoImages},
    {"ImagesetBinary", kNoImages, Bytes("CLogonIni.ini", RandomBytes(4096)), DiagnosticKind::SectionMissing, kLogonIni,
     0, Sees::NoImages},
    {"ImagesetDirectory", kNoImages, Directory("CLogonIni.ini"), DiagnosticKind::FileUnreadable, kLogonIni, 0,
     Sees::NoImages},
    {"ImagesetFifo", kNoImages, Fifo("CLogonIni.ini"), DiagnosticKind::FileUnreadable, kLogonIni, 0, Sees::NoImages},
    {"ImagesetDevice", kNoImages, DeviceLink("CLogonIni.ini"), DiagnosticKind::FileUnreadable, kLogonIni, 0,
     Sees::NoImages},
    {"ImagesetHuge", kNoImages, Huge("CLogonIni.ini"), DiagnosticKind::FileUnreadable, kLogonIni, 0, Sees::NoImages},
    {"ImagesetNoPictureEntry", kNoImages, ImagesetLine("Picture=.\\LogonImages.png", "Drawing=x"),
     DiagnosticKind::EntryMissing, kLogonIni, 1, Sees::NoImages},
    {"ImageMissing", "the Enter button without its image; the rest working",
     ImagesetLine("EnterImage=0,0,264,42", "OtherImage=0,0,264,42"), DiagnosticKind::ImageMissing, kLogonIni, 1,
     Sees::NoEnterImage},
    {"ImageOutsideItsPicture", "the Enter button without its image; the rest working",
     ImagesetLine("EnterImage=0,0,264,42", "EnterImage=0,0,900,42"), DiagnosticKind::EntryMalformed, kLogonIni, 3,
     Sees::NoEnterImage},
    // the imageset's picture
    {"PictureMissing", kNoImages, Missing("LogonImages.png"), DiagnosticKind::FileMissing, kPicture, 0, Sees::NoImages},
    {"PictureNotAPicture", kNoImages, Bytes("LogonImages.png", "these are words, not pixels"),
     DiagnosticKind::PictureUndecodable, kPicture, 0, Sees::NoImages},
    {"PictureFifo", kNoImages, Fifo("LogonImages.png"), DiagnosticKind::FileUnreadable, kPicture, 0, Sees::NoImages},
    {"PictureOversized", kNoImages, Bytes("LogonImages.png", JpegClaiming(60000, 60000, SmallJpeg())),
     DiagnosticKind::PictureUndecodable, kPicture, 0, Sees::NoImages},
    // the background
    {"BackgroundMissing", kNoBackground, Missing("Background/login.jpg"), DiagnosticKind::FileMissing, kBackground, 0,
     Sees::NoBackground},
    {"BackgroundEmpty", kNoBackground, Bytes("Background/login.jpg", ""), DiagnosticKind::FileUnreadable, kBackground,
     0, Sees::NoBackground},
    {"BackgroundTruncated", kNoBackground, Bytes("Background/login.jpg", SmallJpeg().substr(0, 300)),
     DiagnosticKind::PictureUndecodable, kBackground, 0, Sees::NoBackground},
    {"BackgroundNotAJpeg", kNoBackground, Bytes("Background/login.jpg", RandomBytes(2048)),
     DiagnosticKind::PictureUndecodable, kBackground, 0, Sees::NoBackground},
    {"BackgroundRenamedPng", "the usual screen: a PNG named .jpg is recognised by its bytes and shown",
     [](const fs::path& game, const fs::path&) {
         // 16 x 12 pixels of 4 bytes each, all 200. The picture is valid and only its file name is
         // misleading, so the row expects no diagnostic.
         const std::vector<unsigned char> rgba(16 * 12 * 4, 200);
         Write(game / "Background/login.jpg", tevrano::EncodePng(rgba.data(), 16, 12));
     },
     DiagnosticKind::FileMissing, "", 0, Sees::WorkingScreen},
    {"BackgroundOversized", kNoBackground, Bytes("Background/login.jpg", JpegClaiming(60000, 60000, SmallJpeg())),
     DiagnosticKind::PictureUndecodable, kBackground, 0, Sees::NoBackground},
    {"BackgroundFifo", kNoBackground, Fifo("Background/login.jpg"), DiagnosticKind::FileUnreadable, kBackground, 0,
     Sees::NoBackground},
    // the font: fontconfig's CJK font stands in
    {"FontDefinitionMissing", "the usual screen, text in fontconfig's CJK font", NoLookFile("QmrGui.font"),
     DiagnosticKind::LookUnavailable, "QmrGui.font", 0, Sees::WorkingScreen},
    {"FontDefinitionBroken", "the usual screen, text in fontconfig's CJK font",
     LookFile("QmrGui.font", "<Font version=\"3\" name=\"QmrGui-CJK\" filename="), DiagnosticKind::LookUnavailable,
     "QmrGui.font", 0, Sees::WorkingScreen},
    {"FontFileMissing", "the usual screen, text in fontconfig's CJK font", OwnFont(nullptr),
     DiagnosticKind::LookUnavailable, "QmrGui.font", 0, Sees::WorkingScreen},
    {"FontFileEmpty", "the usual screen, text in fontconfig's CJK font", OwnFont([] { return std::string(); }),
     DiagnosticKind::LookUnavailable, "QmrGui.font", 0, Sees::WorkingScreen},
    {"FontFileCut", "the usual screen, text in fontconfig's CJK font", OwnFont(CutFont),
     DiagnosticKind::LookUnavailable, "QmrGui.font", 0, Sees::WorkingScreen},
    {"FontFileRandom", "the usual screen, text in fontconfig's CJK font", OwnFont([] { return RandomBytes(65536); }),
     DiagnosticKind::LookUnavailable, "QmrGui.font", 0, Sees::WorkingScreen},
    {"FontFolderEmpty", "the usual screen, text in fontconfig's CJK font", NamedFontFolder(nullptr),
     DiagnosticKind::LookUnavailable, "QmrGui.font", 0, Sees::WorkingScreen},
    {"FontFolderFontCut", "the usual screen, text in fontconfig's CJK font", NamedFontFolder(CutFont),
     DiagnosticKind::LookUnavailable, "QmrGui.font", 0, Sees::WorkingScreen},
    {"FontFolderFontRandom", "the usual screen, text in fontconfig's CJK font",
     NamedFontFolder([] { return RandomBytes(65536); }), DiagnosticKind::LookUnavailable, "QmrGui.font", 0,
     Sees::WorkingScreen},
    // the scheme and looknfeel: the built-in look stands in
    {"LookNFeelMissing", "the usual screen, drawn with the built-in look", NoLookFile("QmrGui.looknfeel"),
     DiagnosticKind::LookUnavailable, "QmrGui.scheme", 0, Sees::WorkingScreen},
    {"LookNFeelBroken", "the usual screen, drawn with the built-in look",
     LookFile("QmrGui.looknfeel", "<?xml version=\"1.0\" ?><Falagard version=\"7\"><WidgetLook name="),
     DiagnosticKind::LookUnavailable, "QmrGui.scheme", 0, Sees::WorkingScreen},
    {"LookNFeelWithoutTheEditBox", "the usual screen, drawn with the built-in look",
     [](const fs::path&, const fs::path& look) {
         std::string text = Read(look / "QmrGui.looknfeel");
         // 34 is the length of the searched tag, so exactly that tag is replaced. The XML stays
         // well formed and only the edit box's look is gone, which makes this a different fault
         // from the cut-off file above.
         text.replace(text.find("<WidgetLook name=\"QmrGui/Editbox\">"), 34, "<WidgetLook name=\"Other/Editbox\">");
         Write(look / "QmrGui.looknfeel", text);
     },
     DiagnosticKind::LookUnavailable, "QmrGui.scheme", 0, Sees::WorkingScreen},
    {"SchemeMissing", "the usual screen, the built-in scheme over the look's looknfeel", NoLookFile("QmrGui.scheme"),
     DiagnosticKind::LookUnavailable, "QmrGui.scheme", 0, Sees::WorkingScreen},
    {"SchemeRandom", "the usual screen, the built-in scheme over the look's looknfeel",
     LookFile("QmrGui.scheme", RandomBytes(3000)), DiagnosticKind::LookUnavailable, "QmrGui.scheme", 0,
     Sees::WorkingScreen},
    {"SchemeMissingOwnLookNFeel", "the usual screen with the look's own edit box frame",
     [](const fs::path&, const fs::path& look) {
         // With the scheme gone but the looknfeel intact, the built-in scheme must use the game's
         // looknfeel. The changed frame colour makes that visible; the built-in look would not
         // show it.
         fs::remove(look / "QmrGui.scheme");
         std::string text = Read(look / "QmrGui.looknfeel");
         // Must match the shipped looknfeel character for character; otherwise the search fails
         // and `replace` throws.
         const std::string frame = "name=\"FrameColour\" type=\"ColourRect\" initialValue=\"A0FFFFFF\"";
         // The digits are alpha, red, green, blue: FF00FF00 is opaque green.
         text.replace(text.find(frame), frame.size(),
                      "name=\"FrameColour\" type=\"ColourRect\" initialValue=\"FF00FF00\"");
         Write(look / "QmrGui.looknfeel", text);
     },
     DiagnosticKind::LookUnavailable, "QmrGui.scheme", 0, Sees::OwnLookNFeel},
};

// Failures name the row, not its bytes.
void PrintTo(const FolderRow& row, std::ostream* out) { *out << row.name; }

// Gives each row its own folder with a private copy of the look, and records what the toolkit
// reports while the row runs.
class BrokenFolderTest : public LoginTest, public ::testing::WithParamInterface<FolderRow> {
protected:
    BrokenFolderTest() {
        const fs::path look = m_dir.Path() / "look";
        fs::create_directories(look);
        for (const char* file : {"QmrGui.scheme", "QmrGui.looknfeel", "QmrGui.font"}) {
            fs::copy_file(fs::path(TEVRANO_GUI_ASSETS_DIR) / file, look / file);
        }
        // Null names no font folder. The NamedFontFolder rows call this again with one.
        GUI::SetupDefaultResourceGroups((look.string() + "/").c_str(), nullptr);
        // Set after the setup call, so the record starts with what happens from here on.
        GUI::SetDiagnosticHook(&NoteHeard, &m_heard);
    }
    // The hook holds the address of m_heard. This body runs before the members are destroyed, so
    // nothing reported during the rest of the teardown can reach a dead vector.
    ~BrokenFolderTest() override { GUI::SetDiagnosticHook(nullptr, nullptr); }

    // NoteHeard gets this as a void pointer and casts it back, so the type has to stay
    // std::vector<Heard>.
    std::vector<Heard> m_heard;
};

// Measured without clipping, so a control cut off by its parent keeps its full width, and 0 means
// that it has no size of its own.
float Width(const char* name) { return LoginTest::Get(name).getUnclippedOuterRect().get().getWidth(); }

// Uses only the account box and the Exit button, so it also holds for rows where the Enter button
// has no place or no image. The box must be empty beforehand, because its whole text is compared.
void ExpectTheScreenWorks(RecordingLogin& login) {
    LoginTest::Click("background.pName");
    // The third character lies outside ASCII: typed as one code point, it must read back as its
    // three UTF-8 bytes.
    LoginTest::Type(U"ab账");
    EXPECT_EQ("ab账", LoginTest::TextOf("background.pName"));
    LoginTest::Click("background.pExit");
    GUI::ClientFramePump(0.016);
    // Exactly one: the click is neither lost nor counted twice.
    EXPECT_EQ(1, login.exits);
}

TEST_P(BrokenFolderTest, CreateReturnsTellsTheGameAndLeavesWhatTheRowSays) {
    const FolderRow& row = GetParam();
    SCOPED_TRACE(std::string(row.name) + ": the player sees " + row.sees);
    // The damage is done before Create, so Create is what meets it. The test for null is needed
    // because calling an empty std::function throws.
    if (row.breakIt) row.breakIt(m_dir.Path(), m_dir.Path() / "look");
    RecordingLogin login;
    // Returns 0 for a broken folder too; the fault is told through the hook, not through the
    // result.
    ASSERT_EQ(0, login.Create(m_cegui.Root()));
    ASSERT_EQ(0, login.Show(true));
    GUI::ClientFramePump(0.016);

    // An empty name stands for silence: every diagnostic heard is then a failure of its own.
    if (*row.file == '\0') {
        for (const Heard& heard : m_heard) ADD_FAILURE() << "unexpected: " << heard.file << ": " << heard.message;
    } else {
        // One diagnostic must match in kind, file and line together. Others may come with it, but
        // they have to meet the same demands on their wording.
        bool told = false;
        for (const Heard& heard : m_heard) {
            // Compares the end of the path: `look/QmrGui.font` has 16 characters and the name 11,
            // so the comparison starts at 5. The length is tested first because the subtraction is
            // unsigned and would wrap for a shorter path, and `compare` would then throw.
            const bool file =
                heard.file.size() >= std::strlen(row.file) &&
                heard.file.compare(heard.file.size() - std::strlen(row.file), std::string::npos, row.file) == 0;
            if (heard.kind == row.kind && file && heard.line == row.line) told = true;
            // Every diagnostic says what the player sees and what to do, in one line.
            EXPECT_FALSE(heard.message.empty());
            EXPECT_EQ(std::string::npos, heard.message.find('\n')) << heard.message;
            EXPECT_FALSE(heard.expected.empty()) << heard.message;
        }
        // Everything heard, one line each, so that a failure shows what was reported instead.
        std::string heardText;
        for (const Heard& heard : m_heard)
            heardText += "\n  " + heard.file + ":" + std::to_string(heard.line) + ": " + heard.message;
        EXPECT_TRUE(told) << "no diagnostic of kind " << static_cast<int>(row.kind) << " for " << row.file << ":"
                          << row.line << "; heard:" << heardText;
    }

    // The control tree must be whole in every row; a fault may cost a control its place or its
    // picture, but not its window.
    for (const char* name : {"background.pRealBack", "background.pBackground", "background.pTextBack",
                             "background.pLogon", "background.pLogin", "background.pExit", "background.pName",
                             "background.pPasd", "background.pSaveName", "background.pBox"}) {
        EXPECT_NE(nullptr, Find(name)) << name << " has no CEGUI window";
    }
    // An empty property means that no image is set. Enter and Exit are read separately because one
    // bad entry must cost only the one button its image.
    const std::string enterImage = Get("background.pLogon").getProperty("NormalImage").c_str();
    const std::string exitImage = Get("background.pExit").getProperty("NormalImage").c_str();
    const std::string background = Get("background.pBackground").getProperty("Image").c_str();
    switch (row.check) {
        // Rows for fonts, schemes and looks end here as well; what sets them apart from the clean
        // folder is the diagnostic checked above.
        case Sees::WorkingScreen:
            EXPECT_NE("", enterImage);
            EXPECT_NE("", background);
            ExpectTheScreenWorks(login);
            break;
        // No typing or clicking here: controls without size offer nothing to aim at.
        case Sees::NothingPlaced:
            for (const char* name : {"background.pLogon", "background.pLogin", "background.pExit", "background.pName",
                                     "background.pPasd", "background.pSaveName"}) {
                EXPECT_EQ(0.0f, Width(name)) << name;
            }
            break;
        // Only the one entry is bad, so the account box and Exit must still work.
        case Sees::EnterUnplaced:
            EXPECT_EQ(0.0f, Width("background.pLogon"));
            ExpectTheScreenWorks(login);
            break;
        // Both buttons take their images from the same imageset, so a fault in its file or its
        // picture leaves both bare, yet they still click.
        case Sees::NoImages:
            EXPECT_EQ("", enterImage);
            EXPECT_EQ("", exitImage);
            ExpectTheScreenWorks(login);
            break;
        // Exit keeps its image, which shows that the rest of the imageset was still loaded.
        case Sees::NoEnterImage:
            EXPECT_EQ("", enterImage);
            EXPECT_NE("", exitImage);
            ExpectTheScreenWorks(login);
            break;
        // The button image is checked too, so that a lost background is not confused with a loss
        // of all pictures.
        case Sees::NoBackground:
            EXPECT_EQ("", background);
            EXPECT_NE("", enterImage);
            ExpectTheScreenWorks(login);
            break;
        // The property lists a colour for each corner, so the green is searched for inside the
        // text instead of being compared with the whole.
        case Sees::OwnLookNFeel:
            EXPECT_NE(std::string::npos,
                      std::string(Get("background.pName").getProperty("FrameColour").c_str()).find("FF00FF00"));
            ExpectTheScreenWorks(login);
            break;
    }
    login.Release();
}

// Takes each test's name from its row, so a single broken folder can be picked with a filter, for
// example on FontFileCut.
INSTANTIATE_TEST_SUITE_P(Folders, BrokenFolderTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<FolderRow>& row) { return std::string(row.param.name); });

}  // namespace
