#pragma once
// An X display to render on: our own Xvfb (started here, stopped with this object), so every
// picture is drawn the same way (Mesa's software rasteriser) at any size, whatever the
// desktop is; the desktop's $DISPLAY only when Xvfb is not installed.
#include <sys/types.h>
#include <string>

namespace screen_check {

class VirtualDisplay {
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Makes $DISPLAY name a display with a screen of at least width x height. False, with
    // the reason in `error`, when there is none.
    bool Start(int width, int height, std::string& error);

private:
    // Ends our Xvfb, if any: SIGTERM, a short wait, then SIGKILL; it is always reaped. False
    // when it had to be killed.
    bool Stop();

    pid_t m_xvfb = -1;
};

}  // namespace screen_check
