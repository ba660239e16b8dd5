/*
 * Finds a step's screenshot by scanning the run folder, and loads it.
 */
#include "RunShots.h"

#include <filesystem>

namespace client_test {

std::string ShotPath(const std::string& step) {
    for (const auto& entry : std::filesystem::directory_iterator(TEVRANO_CLIENT_RUN_DIR)) {
        const std::string name = entry.path().filename().string();
        // The 7 is three characters of prefix plus ".png": step "login" matches "04-login.png".
        if (name.size() == step.size() + 7 && name.substr(3) == step + ".png") return entry.path().string();
    }
    return "";
}

Picture Shot(const std::string& step) {
    const std::string path = ShotPath(step);
    return path.empty() ? Picture() : Picture::Load(path);
}

}  // namespace client_test
