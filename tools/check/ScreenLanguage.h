#pragma once
// The language the checker builds and draws the screen in (--language, --catalogs).
#include "CheckOptions.h"

#include <string>

namespace screen_check {

// The Chinese texts unless --language names another language, never the environment's, so a
// check or a picture comes out the same on every machine. The catalogs: --catalogs, else the
// ones installed beside the library (from a build tree, the build's). False, with the reason in
// `error`, when no catalog for the language can be read there.
bool ChooseScreenLanguage(const CheckOptions& options, std::string& error);

}  // namespace screen_check
