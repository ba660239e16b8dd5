#pragma once
// The key codes the toolkit takes: CEGUI's scan codes (CEGUI::Key::Scan). Any other number a
// client hands over is no key: it is not injected into CEGUI and no listener hears it.
namespace GUI {

// True for a named CEGUI scan code other than Key::Unknown (0).
bool IsCeguiScanCode(unsigned int code);

}  // namespace GUI
