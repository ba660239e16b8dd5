// Real JPEG and PNG files decode into the toolkit's RGBA layout.
#include "PictureFixtures.h"

#include <PictureWriter.h>
#include <QmrGuiPicture/PictureDecoder.h>
#include <TempWorkingDir.h>

#include <gtest/gtest.h>
#include <png.h>
#include <turbojpeg.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using GUI::RgbaPicture;

// Owns a decoded picture for the length of a test.
struct DecodedPicture {
    RgbaPicture picture;
    int failure = 1;
    // Runs also when an ASSERT leaves the test early, so no test releases by hand. Keep one
    // instance for each picture, as a copy would hand the same pixels to ReleasePicture again.
    ~DecodedPicture() { GUI::ReleasePicture(picture); }
    const unsigned char* Bytes() const { return reinterpret_cast<const unsigned char*>(picture.pixels); }
};

// Copies width x height x 4 bytes in one run, which relies on rows without padding between them.
// Callers check that decoding succeeded first, because null pixels with a real size could not be
// read.
std::vector<unsigned char> PixelsOf(const RgbaPicture& picture) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(picture.pixels);
    return {bytes, bytes + static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4};
}

struct JpegCase {
    const char* name;
    int width;
    int height;
    std::string jpeg;                     // the file's bytes
    std::vector<unsigned char> expected;  // RGBA the picture should show, alpha 255
    // The largest difference allowed in a colour byte, since JPEG is lossy even at quality 100.
    // Alpha is not given any tolerance.
    int tolerance;
};

std::vector<JpegCase> JpegCases() {
    std::vector<JpegCase> cases;

    // Red and blue, their alpha bytes deliberately not opaque: JPEG has no alpha, so 255 comes out.
    const std::vector<unsigned char> twoPixels = {255, 0, 0, 0, 0, 0, 255, 77};
    cases.push_back(
        {"colour 2x1", 2, 1, tevrano::EncodeJpeg(twoPixels.data(), 2, 1, 100), {255, 0, 0, 255, 0, 0, 255, 255}, 8});

    // Neither side is a multiple of 8, so the blocks at the right and bottom edges are only partly
    // filled: 31 is 3 x 8 + 7 and 17 is 2 x 8 + 1.
    std::vector<unsigned char> gradient = picture_fixtures::Gradient(31, 17);
    std::vector<unsigned char> opaqueGradient = gradient;
    // Steps over the alpha bytes at 3, 7, 11 and so on. The encoder gets the gradient with its
    // varying alpha, but the decoded picture has to show 255 there.
    for (std::size_t i = 3; i < opaqueGradient.size(); i += 4) {
        opaqueGradient[i] = 255;
    }
    cases.push_back(
        {"colour gradient 31x17", 31, 17, tevrano::EncodeJpeg(gradient.data(), 31, 17, 100), opaqueGradient, 8});

    const std::vector<unsigned char> gray = {0, 60, 128, 200, 255, 30};
    std::vector<unsigned char> grayAsRgba;
    // A gray level comes out as three equal colour bytes, so 60 is expected as 60, 60, 60, 255.
    for (unsigned char level : gray) {
        grayAsRgba.insert(grayAsRgba.end(), {level, level, level, 255});
    }
    cases.push_back({"grayscale 3x2", 3, 2, picture_fixtures::EncodeJpegFrom(gray, 3, 2, TJPF_GRAY), grayAsRgba, 4});

    // Inverted CMYK as libjpeg stores it (255 = no ink): R = C*K/255 and so on.
    const std::vector<unsigned char> cmyk = {255, 0,   0,   255,   // red
                                             255, 255, 255, 255,   // white
                                             0,   0,   0,   0,     // black
                                             255, 255, 255, 128};  // mid gray
    // By that formula the last pixel gives 255 * 128 / 255 = 128 in each colour, and the first
    // gives 255 for red and 0 for green and blue because its M and Y are 0.
    cases.push_back({"CMYK 2x2",
                     2,
                     2,
                     picture_fixtures::EncodeJpegFrom(cmyk, 2, 2, TJPF_CMYK),
                     {255, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 255},
                     10});
    return cases;
}

// Goes through the file decoder for every case, comparing colours within the case's tolerance and
// alpha exactly.
TEST(PictureDecoderTest, JpegFilesOfEveryColourSpaceDecodeToOpaqueRgba) {
    for (const JpegCase& c : JpegCases()) {
        SCOPED_TRACE(c.name);
        TempWorkingDir dir;
        ASSERT_FALSE(c.jpeg.empty());
        dir.WriteFile("Background/login.jpg", c.jpeg);

        DecodedPicture decoded;
        decoded.picture = GUI::DecodePictureFile("Background/login.jpg", &decoded.failure);

        // These have to be ASSERTs: PixelsOf reads as many bytes as the size says, so the test
        // must stop here if there are no pixels or the size is wrong.
        ASSERT_EQ(decoded.failure, GUI::kPictureDecoded);
        ASSERT_NE(decoded.picture.pixels, nullptr);
        ASSERT_EQ(decoded.picture.width, c.width);
        ASSERT_EQ(decoded.picture.height, c.height);
        EXPECT_TRUE(decoded.picture.opaque);
        const std::vector<unsigned char> pixels = PixelsOf(decoded.picture);
        ASSERT_EQ(pixels.size(), c.expected.size());
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            if (i % 4 == 3) {
                EXPECT_EQ(pixels[i], 255) << "alpha of pixel " << i / 4;
            } else {
                // Both bytes are promoted to int before the subtraction, so 250 - 255 is -5 and
                // counts as a difference of 5 instead of wrapping.
                EXPECT_LE(std::abs(pixels[i] - c.expected[i]), c.tolerance) << "byte " << i;
            }
        }
    }
}

TEST(PictureDecoderTest, PngKeepsEveryByteIncludingAlphaWhateverTheFileIsCalled) {
    TempWorkingDir dir;
    const std::vector<unsigned char> rgba = picture_fixtures::Gradient(5, 3);
    // The name says JPEG; the content decides.
    ASSERT_TRUE(tevrano::WritePng("login.jpg", rgba.data(), 5, 3));

    DecodedPicture decoded;
    decoded.picture = GUI::DecodePictureFile("login.jpg", &decoded.failure);

    ASSERT_EQ(decoded.failure, GUI::kPictureDecoded);
    ASSERT_EQ(decoded.picture.width, 5);
    ASSERT_EQ(decoded.picture.height, 3);
    // Exact equality also shows that colours are not multiplied by alpha. Pixel (1, 0) of the
    // gradient is 7, 0, 3, 11, and premultiplying would turn the 7 into 0.
    EXPECT_EQ(PixelsOf(decoded.picture), rgba);
}

// A PNG of `format` (libpng's simplified formats) from `samples`, written by libpng itself.
std::string EncodePngAs(const std::vector<unsigned char>& samples, int width, int height, png_uint_32 format,
                        const void* colourMap = nullptr, int colours = 0) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    // Only colour-mapped formats use this count, which is why the other callers leave it at 0.
    image.colormap_entries = static_cast<png_uint_32>(colours);
    png_alloc_size_t size = 0;
    std::string bytes;
    // With no buffer, libpng only reports in `size` how many bytes the PNG needs. The second call
    // then writes into a string of that length. The row stride of 0 means tightly packed rows.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, samples.data(), 0, colourMap) && size > 0) {
        bytes.resize(size);
        if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, samples.data(), 0, colourMap)) bytes.clear();
        bytes.resize(size);
    }
    png_image_free(&image);
    return bytes;
}

// The first `channels` samples of each pixel of an RGBA picture.
std::vector<unsigned char> Channels(const std::vector<unsigned char>& rgba, std::size_t channels) {
    std::vector<unsigned char> out;
    // `channels` has to be from 1 to 4. With 2, the pixel 7, 0, 3, 11 gives 7, 0, so what a gray
    // and alpha picture takes as alpha is the green byte.
    for (std::size_t i = 0; i < rgba.size(); i += 4) out.insert(out.end(), &rgba[i], &rgba[i] + channels);
    return out;
}

// A picture that says it is opaque has 255 in every alpha byte, so nobody sets them again; one
// that may hold transparency says so, whichever of the toolkit's PNG paths decoded it.
TEST(PictureDecoderTest, APngIsReportedOpaqueExactlyWhenItsFormatHasNoAlpha) {
    const int width = 9;
    const int height = 5;
    const std::vector<unsigned char> rgba = picture_fixtures::Gradient(width, height);
    std::vector<unsigned char> translucent = rgba;
    // 16 bytes are four pixels, so pixels 0, 4, 8 and on to 44 become fully transparent.
    for (std::size_t i = 3; i < translucent.size(); i += 16) translucent[i] = 0;
    // Two colours, the second half seen through: written with a tRNS chunk.
    const unsigned char colourMap[] = {200, 10, 20, 255, 30, 40, 250, 128};
    std::vector<unsigned char> indices(static_cast<std::size_t>(width * height));
    // The indices alternate between the two colours. Of the 45 pixels, the 22 at odd positions use
    // the second one, whose alpha is 128.
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<unsigned char>(i % 2);
    std::vector<unsigned char> wide;  // 16-bit samples, as libpng takes them (native order)
    for (unsigned char sample : Channels(rgba, 3)) {
        // Multiplying by 257 repeats the byte in both halves, so 0x12 becomes 0x1212 and 255
        // becomes 65535, and the whole 16-bit range is covered.
        const std::uint16_t value = static_cast<std::uint16_t>(sample * 257);
        wide.insert(wide.end(), reinterpret_cast<const unsigned char*>(&value),
                    reinterpret_cast<const unsigned char*>(&value) + 2);
    }
    struct Row {
        const char* what;
        std::string png;
        bool opaque;
    };
    // Each format without alpha has to be reported opaque and each one with alpha not. In the gray
    // and alpha row the alpha samples are the gradient's green, y * 5, at most 20 here, so every
    // pixel is see-through.
    const Row rows[] = {
        {"RGB (the fast path)", EncodePngAs(Channels(rgba, 3), width, height, PNG_FORMAT_RGB), true},
        {"RGBA (the fast path)", EncodePngAs(translucent, width, height, PNG_FORMAT_RGBA), false},
        {"gray", EncodePngAs(Channels(rgba, 1), width, height, PNG_FORMAT_GRAY), true},
        {"gray and alpha", EncodePngAs(Channels(translucent, 2), width, height, PNG_FORMAT_GA), false},
        {"16-bit RGB", EncodePngAs(wide, width, height, PNG_FORMAT_RGB | PNG_FORMAT_FLAG_LINEAR), true},
        {"palette with transparency", EncodePngAs(indices, width, height, PNG_FORMAT_RGBA_COLORMAP, colourMap, 2),
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_FALSE(row.png.empty());
        DecodedPicture decoded;
        decoded.picture =
            GUI::DecodePng(reinterpret_cast<const unsigned char*>(row.png.data()), row.png.size(), &decoded.failure);
        ASSERT_EQ(decoded.failure, GUI::kPictureDecoded);
        EXPECT_EQ(decoded.picture.opaque, row.opaque);
        const std::vector<unsigned char> pixels = PixelsOf(decoded.picture);
        std::size_t seeThrough = 0;
        // Counts the pixels whose alpha is not 255. The flag is then held against the bytes
        // themselves, not only against the table: an opaque picture must have none, and the others
        // must have some.
        for (std::size_t i = 3; i < pixels.size(); i += 4) seeThrough += pixels[i] != 255 ? 1 : 0;
        if (row.opaque) {
            EXPECT_EQ(seeThrough, 0u);
        } else {
            EXPECT_GT(seeThrough, 0u);  // the picture is one where the difference shows
        }
    }
}

// Decodes the same bytes through the decoder for their format and through the one that recognises
// the format by itself.
TEST(PictureDecoderTest, MemoryDecodersMatchTheFileDecoder) {
    const std::vector<unsigned char> rgba = picture_fixtures::Gradient(4, 4);
    const std::string png = tevrano::EncodePng(rgba.data(), 4, 4);
    const std::string jpeg = tevrano::EncodeJpeg(rgba.data(), 4, 4, 90);
    const auto* pngBytes = reinterpret_cast<const unsigned char*>(png.data());
    const auto* jpegBytes = reinterpret_cast<const unsigned char*>(jpeg.data());

    DecodedPicture fromPng;
    fromPng.picture = GUI::DecodePng(pngBytes, png.size(), &fromPng.failure);
    DecodedPicture fromJpeg;
    fromJpeg.picture = GUI::DecodeJpeg(jpegBytes, jpeg.size(), &fromJpeg.failure);
    DecodedPicture sniffed;
    sniffed.picture = GUI::DecodePicture(jpegBytes, jpeg.size(), &sniffed.failure);

    ASSERT_EQ(fromPng.failure, GUI::kPictureDecoded);
    EXPECT_EQ(PixelsOf(fromPng.picture), rgba);
    ASSERT_EQ(fromJpeg.failure, GUI::kPictureDecoded);
    ASSERT_EQ(sniffed.failure, GUI::kPictureDecoded);
    // No tolerance is needed although JPEG is lossy, because both pictures come from the same
    // encoded bytes.
    EXPECT_EQ(PixelsOf(sniffed.picture), PixelsOf(fromJpeg.picture));
}

}  // namespace
