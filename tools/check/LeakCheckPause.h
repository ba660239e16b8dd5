#pragma once
// Mesa's GL driver and CEGUI's OgreRenderer keep allocations they never free (seen under
// LeakSanitizer: the driver's strdup'd names, CEGUI::OgreTexture::loadFromMemory's buffers).
// In a sanitized build the renderer makes its GL and CEGUI allocations while this object lives,
// so LeakSanitizer does not count them; everywhere else, and in the check, nothing changes.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace screen_check {

class LeakCheckPause {
public:
#if defined(__SANITIZE_ADDRESS__)
    LeakCheckPause() { __lsan_disable(); }
    ~LeakCheckPause() { __lsan_enable(); }
#else
    LeakCheckPause() = default;
#endif
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

}  // namespace screen_check
