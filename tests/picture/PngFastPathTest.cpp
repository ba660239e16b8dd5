// The PNG fast path against libpng itself: every picture it takes comes out byte for byte as
// libpng's RGBA, and every picture it must not take (other formats, gamma, damage) goes to
// libpng, so the decoder's answer is libpng's.
#include "PngFastPath.h"

#include <QmrGuiPicture/PictureDecoder.h>

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Smooth areas, hard edges and noise, so libpng's encoder picks every filter somewhere.
std::vector<unsigned char> Samples(int width, int height, int channels, unsigned seed) {
    // The seed fixes the noise, so the same arguments give the same picture on every run.
    std::mt19937 random(seed);
    std::vector<unsigned char> samples(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                       static_cast<std::size_t>(channels));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                const std::size_t at =
                    (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                        static_cast<std::size_t>(channels) +
                    static_cast<std::size_t>(c);
                // Bands are seven rows high and repeat every 28: a smooth slope, stripes five
                // pixels wide, noise, then products of x and y. Row 14 is the first with noise, so
                // lower pictures have none.
                const int band = (y / 7) % 4;
                samples[at] = static_cast<unsigned char>(band == 0   ? x * 3 + c * 40
                                                         : band == 1 ? (x / 5 % 2) * 200 + y
                                                         : band == 2 ? random()
                                                                     : x * y + c);
            }
        }
    }
    return samples;
}

std::string Encode(const std::vector<unsigned char>& samples, int width, int height, png_uint_32 format) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    png_alloc_size_t size = 0;
    std::string bytes;
    // The first call has no buffer and only measures the PNG, and the second writes it into the
    // string.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, samples.data(), 0, nullptr) && size > 0) {
        bytes.resize(size);
        if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, samples.data(), 0, nullptr)) bytes.clear();
        bytes.resize(size);
    }
    png_image_free(&image);
    return bytes;
}

// The same picture written with one filter on every row, through libpng's own writer.
std::string EncodeWithFilter(const std::vector<unsigned char>& samples, int width, int height, int channels,
                             int filter) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this line, which then cleans up and returns an
    // empty string. The check of `info` comes first because png_jmpbuf needs a writer that exists.
    // Neither pointer changes after this point, so both still hold their values after a jump.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &bytes,
        [](png_structp writer, png_bytep data, png_size_t length) {
            // The io pointer is the address of `bytes`, given above, so each piece libpng produces
            // is added to the end of the result.
            static_cast<std::string*>(png_get_io_ptr(writer))->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A single filter flag leaves libpng no choice between filters from row to row. It is set
    // before the first row is written.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filter);
    png_write_info(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, samples.data() + static_cast<std::size_t>(y) * rowBytes);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// libpng's own RGBA of the bytes; empty when libpng refuses them.
std::vector<unsigned char> LibpngRgba(const std::string& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<unsigned char> pixels;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        // The begin call has filled in the file's own format, and replacing it asks libpng to
        // convert to RGBA. This has to come before the next line, because PNG_IMAGE_SIZE works out
        // the buffer from the format.
        image.format = PNG_FORMAT_RGBA;
        pixels.resize(PNG_IMAGE_SIZE(image));
        // A picture can pass the header check and still fail here, for instance when it is cut
        // short. Clearing the pixels makes both kinds of refusal look the same to callers.
        if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) pixels.clear();
    }
    png_image_free(&image);
    return pixels;
}

std::vector<unsigned char> Pixels(const GUI::RgbaPicture& picture) {
    const auto* first = reinterpret_cast<const unsigned char*>(picture.pixels);
    return std::vector<unsigned char>(
        first, first + static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4);
}

// The fast path takes `png` and gives libpng's RGBA of it, byte for byte.
void ExpectFastPathDecodesAsLibpng(const std::string& png, int width, int height) {
    ASSERT_FALSE(png.empty());
    const std::vector<unsigned char> expected = LibpngRgba(png);
    // Makes sure libpng accepts the picture, so that the comparison below is never against
    // nothing. A failed ASSERT leaves only this helper, and the calling test goes on with its next
    // row.
    ASSERT_FALSE(expected.empty());
    GUI::RgbaPicture picture;
    ASSERT_EQ(GUI::PngFastResult::Decoded,
              GUI::DecodePngFast(reinterpret_cast<const unsigned char*>(png.data()), png.size(), picture));
    EXPECT_EQ(width, picture.width);
    EXPECT_EQ(height, picture.height);
    EXPECT_EQ(expected, Pixels(picture));
    GUI::ReleasePicture(picture);
}

void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
    // The highest byte goes first: the shifts are 24, 16, 8 and 0, so 1 is stored as 00 00 00 01.
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
}

// `png` with one more chunk right after IHDR.
std::string WithChunkAfterHeader(std::string png, const char* type, const std::string& data) {
    // Room for the length and the type, four bytes each. The length counts only the data, so it is
    // known before the rest is put together.
    std::string chunk(8, '\0');
    PutBigEndian(chunk, 0, static_cast<std::uint32_t>(data.size()));
    chunk.replace(4, 4, type);
    chunk += data;
    // Starts four bytes in, because a chunk's CRC covers its type and data but not its length. A
    // correct CRC matters here: otherwise the chunk would be refused as damaged and not for what
    // it is.
    const auto crc = static_cast<std::uint32_t>(
        ::crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4), static_cast<uInt>(chunk.size() - 4)));
    chunk += std::string(4, '\0');
    PutBigEndian(chunk, chunk.size() - 4, crc);
    // The signature takes 8 bytes and the IHDR chunk 25: length 4, type 4, data 13 and CRC 4.
    png.insert(8 + 25, chunk);
    return png;
}

std::string Flipped(std::string bytes, std::size_t at) {
    // Changes exactly one bit, and the length stays the same.
    bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
    return bytes;
}

}  // namespace

TEST(PngFastPathTest, EightBitRgbAndRgbaComeOutAsLibpngDecodesThem) {
    struct Row {
        int width;
        int height;
        png_uint_32 format;
        int channels;
    };
    // The sizes run from a single pixel to wide and to tall, narrow pictures. Those of 15 rows or
    // more include the noise band.
    const Row rows[] = {{1, 1, PNG_FORMAT_RGBA, 4}, {512, 128, PNG_FORMAT_RGBA, 4}, {37, 29, PNG_FORMAT_RGBA, 4},
                        {1, 1, PNG_FORMAT_RGB, 3},  {300, 61, PNG_FORMAT_RGB, 3},   {3, 200, PNG_FORMAT_RGB, 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height) + ", " +
                     std::to_string(row.channels) + " channels");
        ExpectFastPathDecodesAsLibpng(
            Encode(Samples(row.width, row.height, row.channels, 7u), row.width, row.height, row.format), row.width,
            row.height);
    }
}

// Forces each filter in turn, since an encoder left to choose might never use one of them. The 1 x
// 1 size has no pixel to the left and no row above, the neighbours that filters predict from.
TEST(PngFastPathTest, EachFilterOnEveryRowComesOutAsLibpngDecodesIt) {
    const struct {
        const char* name;
        int filter;
    } filters[] = {{"None", PNG_FILTER_NONE},
                   {"Sub", PNG_FILTER_SUB},
                   {"Up", PNG_FILTER_UP},
                   {"Average", PNG_FILTER_AVG},
                   {"Paeth", PNG_FILTER_PAETH}};
    const struct {
        int width;
        int height;
    } sizes[] = {{1, 1}, {2, 3}, {37, 29}, {256, 16}};
    for (const auto& filter : filters) {
        for (const int channels : {3, 4}) {
            for (const auto& size : sizes) {
                SCOPED_TRACE(std::string(filter.name) + ", " + std::to_string(channels) + " channels, " +
                             std::to_string(size.width) + " x " + std::to_string(size.height));
                ExpectFastPathDecodesAsLibpng(EncodeWithFilter(Samples(size.width, size.height, channels, 11u),
                                                               size.width, size.height, channels, filter.filter),
                                              size.width, size.height);
            }
        }
    }
}

// Two things are checked for each row: the fast path declines and leaves its picture empty, and
// the full decoder then agrees with libpng, either on every pixel or on refusing the file.
TEST(PngFastPathTest, WhatItMustNotTakeGoesToLibpngAndDecodesAsLibpngSays) {
    const int w = 40;
    const int h = 30;
    // An 8-bit RGBA picture is one the fast path takes, so the rows made from it below are
    // declined for the single change each of them brings.
    const std::string rgba = Encode(Samples(w, h, 4, 3u), w, h, PNG_FORMAT_RGBA);
    ASSERT_FALSE(rgba.empty());
    struct Row {
        const char* what;
        std::string png;
    };
    // The offsets count chunk parts. 8 + 4 + 4 + 13 = 29 is the first byte of the IHDR CRC. The
    // closing IEND chunk has no data and takes 12 bytes, so 12 + 6 from the end lies before the
    // four CRC bytes of the chunk ahead of it, inside its data. The gamma bytes are 100000, which
    // PNG reads as 1.0, and they need an explicit length because the first is zero. A type that
    // starts with a capital letter marks a chunk as critical, so a reader that does not know it
    // may not skip it.
    const Row rows[] = {
        {"grey", Encode(Samples(w, h, 1, 1u), w, h, PNG_FORMAT_GRAY)},
        {"grey and alpha", Encode(Samples(w, h, 2, 1u), w, h, PNG_FORMAT_GA)},
        {"16 bits linear", Encode(std::vector<unsigned char>(static_cast<std::size_t>(w * h * 8), 0x55), w, h,
                                  PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_LINEAR)},
        {"a gamma chunk", WithChunkAfterHeader(rgba, "gAMA", std::string("\x00\x01\x86\xa0", 4))},
        {"an unknown critical chunk", WithChunkAfterHeader(rgba, "ABCD", "x")},
        {"a damaged header CRC", Flipped(rgba, 8 + 4 + 4 + 13)},
        {"damaged image data", Flipped(rgba, rgba.size() - 12 - 6)},
        {"cut short", rgba.substr(0, rgba.size() / 2)},
        {"no end chunk", rgba.substr(0, rgba.size() - 12)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_FALSE(row.png.empty());
        const auto* bytes = reinterpret_cast<const unsigned char*>(row.png.data());
        GUI::RgbaPicture fast;
        // Declining is not a failure: it leaves the answer to libpng, so damaged files get the
        // same result here as unsupported formats.
        EXPECT_EQ(GUI::PngFastResult::NotHandled, GUI::DecodePngFast(bytes, row.png.size(), fast));
        EXPECT_EQ(nullptr, fast.pixels);
        const std::vector<unsigned char> expected = LibpngRgba(row.png);
        GUI::RgbaPicture decoded = GUI::DecodePng(bytes, row.png.size());
        // Compares whether each side refused, so the rows need no column saying which files libpng
        // can still read.
        EXPECT_EQ(expected.empty(), decoded.pixels == nullptr);
        if (decoded.pixels) {
            EXPECT_EQ(expected, Pixels(decoded));
        }
        GUI::ReleasePicture(decoded);
    }
}
