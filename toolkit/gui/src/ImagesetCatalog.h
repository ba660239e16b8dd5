#pragma once
// The imagesets registered by screen builders. An imageset file is an INI section naming a
// picture and the images cut from it:
//
//   [Logon]
//   Picture=.\LogonImages.png
//   Images=EnterImage,LoginImage          (optional: images made at once)
//   EnterImage=0,0,264,42
//
// Each image is "x,y,width,height" in pixels of the picture and becomes the CEGUI image
// "<name>/<image>" on the texture "QmrGui/Imageset/<name>". Images not listed in "Images" are
// made the first time a control asks for them, so a file without the list works as well.
#include <platform/CString.h>

#include <CEGUI/String.h>

#include <string>
#include <vector>

namespace GUI {

class PictureDecodeAhead;

class ImagesetCatalog {
public:
    static ImagesetCatalog& Instance();

    // Registers the imageset for `owner`. An imageset of that name already registered is
    // shared: `owner` becomes one more of its users and it stays until the last of them
    // releases it (screens built at once show the same images). When only `owner` used it, or
    // nobody did, it is made anew from the file (any CEGUI images left under "<name>/" go).
    // Returns 0, or -1 (logged) when the file names no picture or the picture cannot be decoded.
    // An exception of the game's diagnostics hook leaves with nothing registered for `owner`.
    // `ahead`: a decode begun earlier, taken when it is of the picture the file names.
    int Register(const void* owner, const CString& name, const CString& section, const CString& file,
                 PictureDecodeAhead* ahead = nullptr);
    // The CEGUI image "<imageset>/<image>", made now from the imageset file if need be; "" when
    // there is no such imageset or image.
    // A `required` image that the file lacks or gets wrong is reported to the game; an optional
    // one only when its entry is there but wrong.
    CEGUI::String Resolve(const CString& imageset, const CString& image, bool required = false);
    void ReleaseAllOf(const void* owner);

private:
    struct Entry {
        std::vector<const void*> users;  // the builders that registered it, each once
        CString name;
        CString section;
        CString file;
        CEGUI::String texture;
        int width = 0;
        int height = 0;
        std::vector<CEGUI::String> images;
        std::vector<CString> missing;  // asked for and not in the file: not read again
    };

    bool DefineImage(Entry& entry, const CString& image, bool required);
    static void Release(const Entry& entry);

    std::vector<Entry> m_entries;
};

}  // namespace GUI
