#pragma once
// A soak of the login screen on the real renderer: the screen is built, shown for a few
// frames and released again and again, and the memory the process holds is written down after
// each round, so a leak per screen shows as a rising line.
#include <string>

class GameWindow;
class SampleLogin;
struct ClientRecord;

// `cycles` rounds of Create, Show, a name and a message (Latin and Chinese text), three frames,
// Release. `reportPath` gets a comment line naming what measured the heap, then one line per
// round: "cycle ogre_textures_shown ogre_textures ogre_texture_kib rss_kib heap_kib
// cegui_windows cegui_images" (OGRE's textures while the screen is shown and after its release,
// the KiB of the latter, resident memory, the heap in use, and the CEGUI windows and images
// left after the release). The exit status: 0, or 1 when the report cannot be written.
int RunSoak(GameWindow& window, SampleLogin& login, ClientRecord& record, int cycles, const std::string& reportPath);
