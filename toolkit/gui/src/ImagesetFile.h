#pragma once
// Imageset files: an INI section naming a picture and the images cut from it.
//
//   [Logon]
//   Picture=.\Logon\logon.png
//   Images=EnterImage,LoginImage,ExitImage,SaveNameImage0,SaveNameImage1
//   EnterImage=0,0,120,40
//
// Each image is "x,y,width,height" in pixels of the picture and becomes the CEGUI image
// "<name>/<image>" on one texture "QmrGui/Imageset/<name>".
#include <platform/CString.h>

#include <CEGUI/String.h>

#include <vector>

namespace GUI {

struct RegisteredImageset {
    CEGUI::String texture;
    std::vector<CEGUI::String> images;
};

// Registers the imageset, replacing any earlier one of the same name (ours or left over).
// Returns 0, or -1 (logged) when the file names no picture or the picture cannot be decoded;
// images with a bad or out-of-picture rectangle are skipped and logged.
int LoadImagesetFile(const CString& name, const CString& section, const CString& file, RegisteredImageset& out);
void ReleaseImageset(const RegisteredImageset& imageset);

}  // namespace GUI
