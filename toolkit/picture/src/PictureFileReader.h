#pragma once
// Reads a whole picture file into memory, refusing anything that is not a regular file or is
// larger than kMaxPictureFileBytes.
#include <string>
#include <vector>

namespace GUI {

// Returns kPictureDecoded with the bytes in `bytes`, or a PictureFailure code with `bytes` empty.
int ReadPictureFile(const std::string& posixPath, std::vector<unsigned char>& bytes);

} // namespace GUI
