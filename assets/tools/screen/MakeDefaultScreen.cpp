// MakeDefaultScreen OUTPUT_DIR [FONT_FILE]
// Paints the default login screen and writes it as the game expects to find it in its folder:
// CLogin.ini, CLogonIni.ini, the imageset picture LogonImages.png and Background/login.jpg.
#include "BackgroundPainter.h"
#include "ImagesetPainter.h"
#include "ScreenFiles.h"
#include "TextPainter.h"

#include <PictureWriter.h>
#include <QmrGuiLook/SystemFonts.h>

#include <filesystem>
#include <fstream>
#include <iostream>

using namespace tevrano::screen;

namespace {

constexpr const char* kPictureName = "LogonImages.png";
// Both pictures are painted at twice the design's size: the background at 1600 x 1200, sharp in
// a 1920 x 1080 window, and each button at twice its control's size; the placements in
// CLogin.ini stay in 800 x 600 design pixels.
constexpr int kPictureScale = 2;

bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: MakeDefaultScreen OUTPUT_DIR [FONT_FILE]\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // By default the CJK font the toolkit itself falls back to (fontconfig's).
    if (argc == 2 && !GUI::SystemCjkFont().chinese) {
        std::cerr << "MakeDefaultScreen: fontconfig knows no font with Chinese glyphs (Debian: fonts-wqy-microhei)\n";
        return 1;
    }
    const std::string font = argc == 3 ? argv[2] : GUI::SystemCjkFont().folder + GUI::SystemCjkFont().name;
    TextPainter text;
    if (!text.Open(font)) {
        std::cerr << "MakeDefaultScreen: cannot open the font " << font << " (Debian: fonts-wqy-microhei)\n";
        return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(out / "Background", error);

    const Canvas background = PaintBackground(text, kPictureScale);
    const Imageset imageset = PaintImageset(text, kPictureScale);
    const bool written = tevrano::WriteJpeg((out / "Background" / "login.jpg").string(), background.Pixels(),
                                            background.Width(), background.Height(), 92) &&
                         tevrano::WritePng((out / kPictureName).string(), imageset.picture.Pixels(),
                                           imageset.picture.Width(), imageset.picture.Height()) &&
                         WriteText(out / "CLogin.ini", LoginIniText()) &&
                         WriteText(out / "CLogonIni.ini", ImagesetIniText(std::string(".\\") + kPictureName, imageset));
    if (!written) {
        std::cerr << "MakeDefaultScreen: cannot write into " << out << '\n';
        return 1;
    }
    std::cout << "default screen written to " << out.string() << '\n';
    return 0;
}
