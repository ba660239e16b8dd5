/*
 * Builds the text of the two settings files in memory and leaves the writing to the caller. Both
 * use Entry for their rectangles: one takes control placements from kLayout in design units, the
 * other takes the areas of the painted imageset, multiplied up to real pixels.
 */
#include "ScreenFiles.h"

#include "ScreenLayout.h"

#include <cmath>
#include <sstream>

namespace tevrano::screen {
namespace {

// "x,y,width,height" in whole pixels, `scale` of them a unit of `box`; Windows line ends, as the
// game's own files have.
std::string Entry(const std::string& key, const Box& box, int scale = 1) {
    std::ostringstream out;
    // With scale 2, an area of 136,48,126,34 becomes 272,96,252,68.
    out << key << '=' << std::lround(box.x * scale) << ',' << std::lround(box.y * scale) << ','
        << std::lround(box.width * scale) << ',' << std::lround(box.height * scale) << "\r\n";
    return out.str();
}

}  // namespace

std::string LoginIniText() {
    const ScreenLayout& l = kLayout;
    std::string text;
    text += "; Login screen settings. Placements are x,y,width,height in the 800 x 600 design.\r\n";
    text += "; Made by assets/tools/screen (MakeDefaultScreen); SaveName is rewritten by the game.\r\n";
    text += "[Audio]\r\n";
    text += "; The click sound of the buttons; the sample client plays no sound.\r\n";
    text += "Click=\r\n";
    text += "\r\n[SaveName]\r\n";
    text += "Save=0\r\n";
    text += "csName=\r\n";
    text += "\r\n[Logon]\r\n";
    // These are the boxes the background is painted around, so after a change in kLayout the
    // pictures and this text must be made again together.
    text += Entry("Enter", l.enterButton);
    text += Entry("Login", l.loginButton);
    text += Entry("Exit", l.exitButton);
    text += Entry("Name", l.nameBox);
    text += Entry("Password", l.passwordBox);
    text += Entry("SaveName", l.saveNameBox);
    return text;
}

std::string ImagesetIniText(const std::string& picturePath, const Imageset& imageset) {
    std::string text;
    text += "; The \"Logon\" imageset: its picture, then x,y,width,height of each image in it.\r\n";
    text += "; Made by assets/tools/screen (MakeDefaultScreen).\r\n";
    text += "[Logon]\r\n";
    text += "Picture=" + picturePath + "\r\n";
    std::string names;
    // The comma goes in front of each name but the first, so the list has no trailing comma.
    for (const ImagesetEntry& image : imageset.images) names += (names.empty() ? "" : ",") + image.name;
    text += "Images=" + names + "\r\n";
    // The keys repeat the names listed under Images. The picture's own scale is used because the
    // areas are stored in units.
    for (const ImagesetEntry& image : imageset.images) text += Entry(image.name, image.area, imageset.picture.Scale());
    return text;
}

}  // namespace tevrano::screen
