#pragma once
// What the bench programs run on: a temporary folder of their own, and a CEGUI System on the
// plain NullRenderer (800 x 600, CEGUI's DefaultResourceProvider) that logs only its errors,
// into that folder.
#include <CEGUI/RendererModules/Null/Renderer.h>

#include <filesystem>

namespace tevrano_bench {

// A new, empty folder under the temporary directory, its name starting with `prefix`.
std::filesystem::path MakeBenchFolder(const char* prefix);
// The System, made once; CEGUI's log goes to `folder`/cegui.log.
CEGUI::NullRenderer& StartNullCeguiSystem(const std::filesystem::path& folder);

}  // namespace tevrano_bench
