/*
 * Puts an imageset's settings text and a generated PNG into a test's temporary directory.
 */
#include "ImagesetFiles.h"

#include <PictureWriter.h>

#include <filesystem>
#include <vector>

bool WriteImagesetFiles(const TempWorkingDir& dir, const std::string& iniPath, const std::string& iniText,
                        const std::string& picturePath, int width, int height, unsigned step) {
    dir.WriteFile(iniPath, iniText);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The byte's index times `step`, modulo 256: with a step of 7, byte 40 gives 280 and is stored
    // as 24.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<unsigned char>(i * step);
    const std::filesystem::path picture = dir.Path() / picturePath;
    std::filesystem::create_directories(picture.parent_path());
    return tevrano::WritePng(picture.string(), rgba.data(), width, height);
}
