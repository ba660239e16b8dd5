#pragma once
// The toolkit's side of <QmrGui/SettingsWrites.h>: the kept writes are tried again from the frame
// pump and given up with their owner.
namespace GUI {

class Window;

// Each kept write once, without waiting for the lock; those stored or failed for another reason
// go (a failure reported).
void RetryKeptSettingsWrites();
// The kept writes of `owner`: a last try each, then given up and reported.
void GiveUpSettingsWritesOf(const Window* owner);

}  // namespace GUI
