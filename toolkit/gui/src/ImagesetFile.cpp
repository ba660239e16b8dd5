/*
 * Loads one imageset from an INI section into CEGUI and hands its names back to the caller.
 * LoadImagesetFile reads the picture's path, decodes and uploads the picture, then defines an
 * image for each listed entry whose rectangle fits. It keeps no record of its own: the caller
 * holds the RegisteredImageset and passes it to ReleaseImageset to free the images and their
 * texture.
 */
#include "ImagesetFile.h"

#include "CeguiText.h"
#include "GuiLog.h"
#include "NamedTextures.h"
#include "Placement.h"

#include <QmrGuiPicture/PictureDecoder.h>
#include <QmrIniProc/IniProc.h>
#include <platform/WindowsPath.h>

#include <CEGUI/ImageManager.h>

#include <string>

namespace GUI {

namespace {

// Buffer size in characters, with room for the terminating null, so a value holds at most 4095.
// This applies to the whole "Images" list too.
constexpr DWORD kValueCharacters = 4096;

// The default is empty, so callers see a missing key and an empty value alike.
CString ReadValue(const CString& section, const CString& key, const CString& file) {
    std::vector<WCHAR> buffer(kValueCharacters, 0);
    _GetPrivateProfileString(section, key, u"", buffer.data(), kValueCharacters, file);
    return CString(buffer.data());
}

// Cuts at commas, trims blanks and tabs and drops empty items, so a trailing comma adds nothing.
std::vector<CString> SplitList(const CString& list) {
    std::vector<CString> items;
    std::u16string current;
    auto flush = [&] {
        const auto first = current.find_first_not_of(u" \t");
        if (first != std::u16string::npos) {
            const auto last = current.find_last_not_of(u" \t");
            std::u16string item(current, first, last - first + 1);
            items.push_back(CString(std::move(item)));
        }
        current.clear();
    };
    for (char16_t c : list.Str()) {
        if (c == u',') {
            flush();
        } else {
            current += c;
        }
    }
    flush();
    return items;
}

CEGUI::String TextureNameOf(const CString& name) { return ToCeguiString(CString(u"QmrGui/Imageset/") + name); }

}  // namespace

// The images are cut from the texture, so they are released first.
void ReleaseImageset(const RegisteredImageset& imageset) {
    for (const CEGUI::String& image : imageset.images) ReleaseImage(image);
    ReleaseTexture(imageset.texture);
}

int LoadImagesetFile(const CString& name, const CString& section, const CString& file, RegisteredImageset& out) {
    const std::string what = "CreateImageset " + name.ToUtf8();
    const CString picturePath = ReadValue(section, u"Picture", file);
    if (picturePath.IsEmpty()) {
        LogGuiFailure(what, "no Picture in [" + section.ToUtf8() + "] of " + file.ToUtf8());
        return -1;
    }
    int failure = kPictureDecoded;
    RgbaPicture picture = DecodePictureFile(ToPosixPath(picturePath), &failure);
    if (!picture.pixels) {
        LogGuiFailure(what, "picture " + picturePath.ToUtf8() + ": " + DescribePictureFailure(failure));
        return -1;
    }
    // The result is collected in `loaded` and moved to `out` as the last step, so a call that
    // returns -1 leaves `out` as it was.
    const int result = GuardedGuiCall(what, -1, [&] {
        RegisteredImageset loaded;
        loaded.texture = TextureNameOf(name);
        UploadRgbaTexture(loaded.texture, picture.pixels, picture.width, picture.height);
        for (const CString& image : SplitList(ReadValue(section, u"Images", file))) {
            const CString entry = ReadValue(section, image, file);
            DesignRect rect;
            const bool parsed = ParsePlacementEntry(entry.ToUtf8(), rect);
            // The rectangle is looked at only if it parsed. In a picture 512 wide, x 300 with
            // width 264 ends at 564 and is skipped, while x 248 ends at 512 and fits.
            if (!parsed || rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
                rect.x + rect.width > static_cast<float>(picture.width) ||
                rect.y + rect.height > static_cast<float>(picture.height)) {
                LogGuiFailure(what, "image " + image.ToUtf8() + " = '" + entry.ToUtf8() +
                                        "' is not x,y,width,height inside the picture; skipped");
                continue;
            }
            const CEGUI::String imageName = ToCeguiString(name + u"/" + image);
            DefineTextureImage(imageName, loaded.texture,
                               CEGUI::Rectf(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height));
            loaded.images.push_back(imageName);
        }
        out = std::move(loaded);
        return 0;
    });
    // Released only now because the call above reads the picture's pixels and size.
    ReleasePicture(picture);
    return result;
}

}  // namespace GUI
