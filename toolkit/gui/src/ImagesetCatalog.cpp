/*
 * Keeps pictures cut into named CEGUI images on behalf of the owners that use them. Register
 * decodes a picture, uploads it as one texture and makes the images its INI section lists; Resolve
 * finds the entry by name and has DefineImage cut further images on demand. Both go through the
 * entry's lists of made and missing images, so a known name is not read from the file again. An
 * entry lives as long as it has a user: ReleaseAllOf takes an owner out of the user lists and
 * frees what is left without one.
 */
#include "ImagesetCatalog.h"

#include "CeguiText.h"
#include "GuiLog.h"
#include "NamedTextures.h"
#include "PictureDecodeAhead.h"
#include "Placement.h"
#include "ScreenEntries.h"

#include <QmrGuiPicture/PictureDecoder.h>
#include <QmrIniProc/IniProc.h>
#include <QmrIniProcDetail/IniEntryLookup.h>
#include <platform/WindowsPath.h>

#include <CEGUI/ImageManager.h>
#include <CEGUI/System.h>

#include <algorithm>

namespace GUI {

namespace {

// The entry's whole text: a long image list is never cut.
CString ReadValue(const CString& section, const CString& key, const CString& file) {
    return _GetPrivateProfileValue(section, key, u"", file);
}

// Splits at commas and trims blanks and tabs around each item; items left empty are dropped, so "
// A, ,B" gives "A" and "B". Blanks inside an item stay, and so do duplicates.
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
    // The last item has no comma after it, so it is flushed here.
    flush();
    return items;
}

// What keeps an image's rectangle from lying inside its width x height picture, in pixels
// ("reaches 48 px past the right edge of its 512 x 128 picture"); when the rectangle fits the
// picture, `moved` gets it moved inside.
std::string WhyNotInsidePicture(const DesignRect& rect, int width, int height, std::string& moved) {
    const std::string picture = "its " + std::to_string(width) + " x " + std::to_string(height) + " picture";
    // A rectangle without a size cannot be cured by moving it, so `moved` is left alone.
    if (rect.width <= 0.0f || rect.height <= 0.0f) return "has no size inside " + picture;
    std::vector<std::string> past;
    const auto over = [&](float pixels, const char* edge) {
        if (pixels > 0.0f) past.push_back(PixelText(pixels) + " px past the " + edge + " edge");
    };
    // A positive amount means the edge is crossed. With 400,0,160,42 in a 512 x 128 picture only
    // the right edge is: 400 + 160 - 512 = 48 px.
    over(-rect.x, "left");
    over(-rect.y, "top");
    over(rect.x + rect.width - static_cast<float>(width), "right");
    over(rect.y + rect.height - static_cast<float>(height), "bottom");
    std::string why = "reaches ";
    for (std::size_t i = 0; i < past.size(); ++i) why += (i == 0 ? "" : " and ") + past[i];
    why += " of " + picture;
    // Only a rectangle no larger than the picture can be moved inside, and this check also keeps
    // the upper bounds of the clamps from going negative. In the example above x is clamped to 512
    // - 160 = 352, giving "352,0,160,42".
    if (rect.width <= static_cast<float>(width) && rect.height <= static_cast<float>(height)) {
        const float x = std::clamp(rect.x, 0.0f, static_cast<float>(width) - rect.width);
        const float y = std::clamp(rect.y, 0.0f, static_cast<float>(height) - rect.height);
        moved = PixelText(x) + "," + PixelText(y) + "," + PixelText(rect.width) + "," + PixelText(rect.height);
    }
    return why;
}

}  // namespace

// The catalog is made at the first call and never deleted, so its destructor does not run at
// program exit.
ImagesetCatalog& ImagesetCatalog::Instance() {
    static ImagesetCatalog* catalog = new ImagesetCatalog;  // outlives every builder
    return *catalog;
}

// Images go before the texture they are cut from. The entry itself stays in the catalog, so the
// caller has to erase it afterwards.
void ImagesetCatalog::Release(const Entry& entry) {
    for (const CEGUI::String& image : entry.images) ReleaseImage(image);
    ReleaseTexture(entry.texture);
}

// Taking out an owner that an entry does not list changes nothing, and erase returns the next
// entry, so the walk continues from there.
void ImagesetCatalog::ReleaseAllOf(const void* owner) {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        it->users.erase(std::remove(it->users.begin(), it->users.end(), owner), it->users.end());
        if (it->users.empty()) {
            Release(*it);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

// Settles first what happens to an entry of the same name, then builds the new one in steps:
// picture path, decoding, texture, listed images. Failures up to the texture return -1 with no
// entry added; a listed image that turns out bad does not make the call fail.
int ImagesetCatalog::Register(const void* owner, const CString& name, const CString& section, const CString& file,
                              PictureDecodeAhead* ahead) {
    const std::string what = "CreateImageset " + name.ToUtf8();
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        const bool othersUseIt =
            std::any_of(it->users.begin(), it->users.end(), [owner](const void* user) { return user != owner; });
        // An entry with another user is shared as it is, even if this call names a different
        // section or file, because replacing it would destroy images that other screens show.
        // Neither the file nor `ahead` is touched then.
        if (it->name == name && othersUseIt) {
            if (std::find(it->users.begin(), it->users.end(), owner) == it->users.end()) it->users.push_back(owner);
            if (it->section != section || it->file != file) {
                LogGuiFailure(what, "in use by another screen from [" + it->section.ToUtf8() + "] of " +
                                        it->file.ToUtf8() + "; that one is kept");
            }
            return 0;
        }
        // Only `owner` used this entry, so it is freed before the new one is built. If a later
        // step fails, the name is no longer registered.
        if (it->name == name) {
            Release(*it);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    if (name.IsEmpty() || !CEGUI::System::getSingletonPtr()) {
        LogGuiFailure(what, "no name or no CEGUI System");
        return -1;
    }
    // Images a client or an earlier build left under this name would be duplicates.
    GuardedGuiAction(
        what, [&] { CEGUI::ImageManager::getSingleton().destroyImageCollection(ToCeguiString(name + u"/"), false); });
    EntryUse pictureUse;
    pictureUse.format = "the picture's path, e.g. .\\LogonImages.png";
    pictureUse.consequence =
        "the imageset " + name.ToUtf8() + " has no picture, so buttons and check boxes show no images";
    const ScreenEntry pictureEntry = ReadScreenEntry(file, section, u"Picture", pictureUse);
    if (!pictureEntry.found) return -1;
    const CString& picturePath = pictureEntry.value;
    if (picturePath.IsEmpty()) {
        ReportMalformedEntry(file, section, u"Picture", pictureEntry, pictureUse, "is empty");
        return -1;
    }
    const ResolvedWindowsPath pictureFile = ResolveWindowsPath(picturePath);
    if (pictureFile.caseDiffers) {
        const NamingEntry naming{file, section, u"Picture", pictureEntry.line};
        ReportFileNameCase(picturePath, pictureFile, &naming);
    }
    int failure = kPictureDecoded;
    // The early decode is matched against the path as the file writes it, not the resolved one.
    // Without a match the picture is decoded here.
    RgbaPicture picture = ahead && ahead->Path() == picturePath ? ahead->Take(failure)
                                                                : DecodePictureFile(pictureFile.posixPath, &failure);
    if (!picture.pixels) {
        ReportPictureFailure(picturePath, failure, pictureUse.consequence);
        return -1;
    }
    Entry entry;
    entry.users.push_back(owner);
    entry.name = name;
    entry.section = section;
    entry.file = file;
    entry.texture = ToCeguiString(CString(u"QmrGui/Imageset/") + name);
    entry.width = picture.width;
    entry.height = picture.height;
    const bool uploaded = GuardedGuiCall(what, false, [&] {
        UploadRgbaTexture(entry.texture, picture.pixels, picture.width, picture.height);
        return true;
    });
    // The pixels are needed only for the upload. Later rectangle checks use the width and height
    // kept in the entry.
    ReleasePicture(picture);
    if (!uploaded) return -1;
    // The entry is stored before its images are made, so DefineImage records them in the catalog's
    // own copy.
    m_entries.push_back(std::move(entry));
    try {
        for (const CString& image : SplitList(ReadValue(section, u"Images", file))) {
            DefineImage(m_entries.back(), image, true);
        }
    } catch (...) {
        // The game's diagnostics hook threw (or memory ran out): the exception leaves with
        // nothing of the imageset registered.
        Release(m_entries.back());
        // Popped only after Release, which still reads the entry's names.
        m_entries.pop_back();
        throw;
    }
    return 0;
}

// Returns true when the image exists afterwards. The answer comes from the entry's two lists if
// the name is known; otherwise the rectangle is read, checked against the picture and cut.
bool ImagesetCatalog::DefineImage(Entry& entry, const CString& image, bool required) {
    const CEGUI::String imageName = ToCeguiString(entry.name + u"/" + image);
    if (std::find(entry.images.begin(), entry.images.end(), imageName) != entry.images.end()) return true;
    if (std::find(entry.missing.begin(), entry.missing.end(), image) != entry.missing.end()) return false;
    EntryUse use;
    use.format = "x,y,width,height (pixels inside the " + std::to_string(entry.width) + " x " +
                 std::to_string(entry.height) + " picture)";
    use.consequence = "a control showing " + entry.name.ToUtf8() + "/" + image.ToUtf8() + " shows no image";
    use.missingKey = DiagnosticKind::ImageMissing;
    ScreenEntry value;
    if (required) {
        value = ReadScreenEntry(entry.file, entry.section, image, use);
    } else {
        // Optional images (a button's hover and pushed looks) may be left out.
        const IniProc::EntryLookup lookup = IniProc::LookUpEntry(entry.file, entry.section, image);
        // An absent entry leaves `found` false, so below it is noted as missing without a report.
        value.found = lookup.status == IniProc::EntryStatus::Found;
        value.value = CString(lookup.value);
        value.line = lookup.line;
    }
    DesignRect rect;
    const bool numbers = value.found && ParsePlacementEntry(value.value.ToUtf8(), rect);
    // The far edges may coincide with the picture's: x 352 with width 160 fits a width of 512
    // exactly.
    const bool inside = numbers && rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                        rect.x + rect.width <= static_cast<float>(entry.width) &&
                        rect.y + rect.height <= static_cast<float>(entry.height);
    if (!inside) {
        // Noted before the report, so the name stays on the list even if the report throws.
        entry.missing.push_back(image);
        if (value.found) {
            std::string suggestion;
            const std::string why = numbers ? WhyNotInsidePicture(rect, entry.width, entry.height, suggestion)
                                            : WhyNotAPlacement(value.value.ToUtf8(), suggestion);
            ReportMalformedEntry(entry.file, entry.section, image, value, use, why, suggestion);
        }
        return false;
    }
    return GuardedGuiCall("imageset " + entry.name.ToUtf8(), false, [&] {
        // CEGUI takes edges rather than a size, so 10,50,264,42 becomes left 10, top 50, right
        // 274, bottom 92.
        DefineTextureImage(imageName, entry.texture,
                           CEGUI::Rectf(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height));
        // Listed only once it is defined, so Release deals with images that were really made.
        entry.images.push_back(imageName);
        return true;
    });
}

CEGUI::String ImagesetCatalog::Resolve(const CString& imageset, const CString& image, bool required) {
    if (imageset.IsEmpty() || image.IsEmpty() || !CEGUI::ImageManager::getSingletonPtr()) return CEGUI::String();
    const CEGUI::String full = ToCeguiString(imageset + u"/" + image);
    for (Entry& entry : m_entries) {
        // Names are unique in the catalog, so the first match decides. If that entry cannot supply
        // the image, the client's own images are not searched.
        if (entry.name == imageset) return DefineImage(entry, image, required) ? full : CEGUI::String();
    }
    // Not one of ours: an image the client defined itself is fine too.
    return CEGUI::ImageManager::getSingleton().isDefined(full) ? full : CEGUI::String();
}

}  // namespace GUI
