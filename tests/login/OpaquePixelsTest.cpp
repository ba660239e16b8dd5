// The background's opacity pass on its own: every alpha byte 255, every other byte as it was,
// nothing written past the last pixel, for counts that end in every possible tail and for a
// buffer that does not start on a 16-byte boundary.
#include "OpaquePixels.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <vector>

namespace {

constexpr std::size_t kGuardBytes = 64;

void CheckPass(std::size_t pixels, std::size_t offset) {
    std::mt19937 random(static_cast<unsigned>(pixels * 31 + offset));
    std::vector<unsigned char> buffer(offset + pixels * 4 + kGuardBytes);
    for (unsigned char& byte : buffer) byte = static_cast<unsigned char>(random());
    const std::vector<unsigned char> before = buffer;

    TevranoLogin::MakePixelsOpaque(reinterpret_cast<char*>(buffer.data() + offset), pixels);

    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const bool inside = i >= offset && i < offset + pixels * 4;
        if (inside && (i - offset) % 4 == 3) {
            ASSERT_EQ(255, buffer[i]) << "alpha of pixel " << (i - offset) / 4;
        } else {
            ASSERT_EQ(before[i], buffer[i]) << "byte " << i << (inside ? " (a colour byte)" : " (outside the picture)");
        }
    }
}

}  // namespace

TEST(OpaquePixelsTest, OnlyTheAlphaBytesChangeWhateverTheCountAndAlignment) {
    const std::size_t counts[] = {0,  1,  2,  3,  4,  5,  15, 16,  17,  31,  32,  33,  47,          48,
                                  49, 63, 64, 65, 95, 96, 97, 111, 112, 113, 127, 128, 800 * 3 + 7, 1920 * 2 + 29};
    for (std::size_t offset : {std::size_t{0}, std::size_t{4}, std::size_t{1}}) {
        for (std::size_t count : counts) {
            SCOPED_TRACE("pixels " + std::to_string(count) + ", buffer offset " + std::to_string(offset));
            CheckPass(count, offset);
        }
    }
}
