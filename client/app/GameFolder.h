#pragma once
// The login screen reads its files from the current directory (the game folder). The module
// copes without them (a screen without pictures), so missing ones are only pointed out.

// Prints a warning for each screen file the current directory lacks; false when any is missing.
bool CheckGameFolder();
