#pragma once
// GUICreate: the screen builder's services: settings, imagesets, CEGUI look-ups, the mouse
// cursor, string conversion and picture decoding.
#include <platform/CString.h>

#include <memory>

namespace CEGUI {
class String;
class System;
class Window;
}  // namespace CEGUI

class GUICreateState;

class GUICreate {
public:
    GUICreate();
    virtual ~GUICreate();
    GUICreate(const GUICreate&) = delete;
    GUICreate& operator=(const GUICreate&) = delete;

    // Takes the click-sound setting (a sound file name, or empty for none).
    int SetValue(CString clickSound, int flags);
    // The click-sound setting last given to SetValue, and its flags.
    CString GetClickSound() const;
    int GetClickSoundFlags() const;
    // Registers the images of section `section` of imageset file `file` under `name`.
    // Returns 0, or -1 when the file or its picture cannot be read (the images are missing).
    int CreateImageset(CString name, CString section, CString file, int flags);
    // The CEGUI window of the control created under `name`; null when there is none.
    CEGUI::Window* Info(CEGUI::String name);
    int SetMouseCursor(CEGUI::System* system, bool show, int flags);
    CEGUI::String GetCStringtoString(CString text);
    CString GetStringtoMFCCString(CEGUI::String text);
    // Decodes the picture at `path` into a new buffer of width x height 4-byte pixels
    // (R, G, B, A), the caller's to free with the global operator delete; `channels` is 4.
    // `opaque`, when given, is set true when every alpha byte is 255 by the way the picture was
    // decoded (a JPEG, a PNG without alpha or transparency), so the caller need not look.
    // On any failure the buffer is null and the numbers are 0; returns 0 or -1.
    int SetImageToMemory(CString path, char** data, int& width, int& height, int& channels, bool* opaque = nullptr);
    // For a build that has the toolkit's look still to load (a process's first screen, tens of
    // milliseconds of CEGUI's work on this thread): begins, each on a thread of its own, the
    // decode of the picture at `picture` for a SetImageToMemory of the same path later in the
    // build, and fontconfig's lookup of the system font when the toolkit's font is to come from
    // it. Otherwise does nothing, and SetImageToMemory decodes as usual. EndLoadAhead waits for
    // both and drops a picture nobody took; the build calls it whichever way it ends, so no
    // thread is left running when the build hands control back to the game. Neither throws.
    void LoadAhead(CString picture);
    // After a LoadAhead that began its work: the picture of the imageset [section] of `file`
    // decodes on a thread of its own too, for a CreateImageset of the same section and file,
    // which then loads the toolkit's look while the picture decodes (the build's first control
    // would load it a moment later). Otherwise does nothing. EndLoadAhead ends it as well.
    void LoadImagesetAhead(CString section, CString file);
    void EndLoadAhead();
    // Releases the imagesets this builder registered.
    int UnloadAll();

    virtual int OnSetImageDataToGuiButton(char*& /*data*/, int, int, CString, int) { return 0; }

private:
    std::unique_ptr<GUICreateState> m_pState;
};
