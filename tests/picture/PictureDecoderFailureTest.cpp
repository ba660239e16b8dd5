// Pictures that cannot or must not be decoded give an empty picture and a reason, never a
// crash or a huge allocation.
#include "PictureFixtures.h"

#include <FifoWatch.h>
#include <PictureWriter.h>
#include <QmrGuiPicture/PictureDecoder.h>
#include <QmrGuiPicture/PictureLimits.h>
#include <TempWorkingDir.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using picture_fixtures::FirstHalf;
using picture_fixtures::WithJpegSize;
using picture_fixtures::WithPngSize;

// Encoded bytes rather than pixels, because the cases cut them short or patch their headers before
// writing them.
struct Pictures {
    std::string jpeg;
    std::string png;
};

// The pictures are small, so a case that claims a huge size does so only in its header, and a
// decoder that believed the claim would show itself by what it tries to allocate.
Pictures RealPictures() {
    const std::vector<unsigned char> rgba = picture_fixtures::Gradient(40, 30);
    return {tevrano::EncodeJpeg(rgba.data(), 40, 30, 90), tevrano::EncodePng(rgba.data(), 40, 30)};
}

// One row of the failure table. `prepare` gets the directory and the two encoded pictures as
// arguments, so the rows capture nothing and can be used in any order.
struct FailureCase {
    const char* name;
    // Prepares "picture" in the working directory (or leaves it missing).
    std::function<void(const TempWorkingDir&, const Pictures&)> prepare;
    int expected;
};

// The name has to stay the one that the test hands to DecodePictureFile. It has no extension, so
// nothing but the content can tell the format.
void WritePicture(const TempWorkingDir& dir, const std::string& bytes) { dir.WriteFile("picture", bytes); }

const std::vector<FailureCase>& FailureCases() {
    static const std::vector<FailureCase> cases = {
        {"missing file", [](const TempWorkingDir&, const Pictures&) {}, GUI::kPictureUnreadable},
        {"directory",
         [](const TempWorkingDir& d, const Pictures&) { std::filesystem::create_directory(d.Path() / "picture"); },
         GUI::kPictureUnreadable},
        {"empty file", [](const TempWorkingDir& d, const Pictures&) { WritePicture(d, ""); }, GUI::kPictureUnreadable},
        {"garbage",
         [](const TempWorkingDir& d, const Pictures&) { WritePicture(d, "this is not a picture at all, just text"); },
         GUI::kPictureUnknownFormat},
        {"JPEG start then garbage",
         [](const TempWorkingDir& d, const Pictures&) {
             // These are the bytes that open a JPEG (start of image, then an APP0 marker), so the
             // file is taken for a JPEG and the reason is kPictureCorrupt, not the
             // kPictureUnknownFormat of the plain text above.
             WritePicture(d, std::string("\xFF\xD8\xFF\xE0", 4) + std::string(200, 'x'));
         },
         GUI::kPictureCorrupt},
        {"truncated JPEG", [](const TempWorkingDir& d, const Pictures& p) { WritePicture(d, FirstHalf(p.jpeg)); },
         GUI::kPictureCorrupt},
        {"truncated PNG", [](const TempWorkingDir& d, const Pictures& p) { WritePicture(d, FirstHalf(p.png)); },
         GUI::kPictureCorrupt},
        {"JPEG claiming 60000 x 60000",
         [](const TempWorkingDir& d, const Pictures& p) { WritePicture(d, WithJpegSize(p.jpeg, 60000, 60000)); },
         GUI::kPictureTooLarge},
        {"JPEG one pixel wider than the limit",
         [](const TempWorkingDir& d, const Pictures& p) {
             // With a height of 1 the pixels would need little memory, so only the limit on the
             // side can refuse this. The JPEG size field has 16 bits, so the limit plus one has to
             // stay at or below 65535 for the header to claim what the case says.
             WritePicture(d, WithJpegSize(p.jpeg, GUI::kMaxPictureSide + 1, 1));
         },
         GUI::kPictureTooLarge},
        {"PNG claiming 60000 x 60000",
         [](const TempWorkingDir& d, const Pictures& p) { WritePicture(d, WithPngSize(p.png, 60000, 60000)); },
         GUI::kPictureTooLarge},
        {"PNG claiming 16384 x 4097 (over the byte limit)",
         [](const TempWorkingDir& d, const Pictures& p) { WritePicture(d, WithPngSize(p.png, 16384, 4097)); },
         GUI::kPictureTooLarge},
        {"PNG claiming zero width",
         [](const TempWorkingDir& d, const Pictures& p) { WritePicture(d, WithPngSize(p.png, 0, 30)); },
         GUI::kPictureCorrupt},
        {"file over the size limit",
         [](const TempWorkingDir& d, const Pictures& p) {
             // A complete JPEG comes first, so the file's length is the only thing wrong with it.
             WritePicture(d, p.jpeg);
             // Growing the file by resizing gives it the length without building that many bytes
             // in memory.
             std::filesystem::resize_file(d.Path() / "picture",
                                          static_cast<std::uintmax_t>(GUI::kMaxPictureFileBytes) + 1);
         },
         GUI::kPictureTooLarge},
    };
    return cases;
}

// Each row gets its own directory and is checked in two ways: the reason is the expected one, and
// the picture is empty in pixels, width and height alike.
TEST(PictureDecoderFailureTest, BadFilesGiveAnEmptyPictureAndTheReason) {
    const Pictures pictures = RealPictures();
    ASSERT_FALSE(pictures.jpeg.empty());
    ASSERT_FALSE(pictures.png.empty());
    for (const FailureCase& c : FailureCases()) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so no "picture" is left from the row before. The missing file
        // case depends on that.
        TempWorkingDir dir;
        c.prepare(dir, pictures);

        // A call that never wrote a reason would leave this 1 to be compared with the expected
        // one.
        int failure = 1;
        GUI::RgbaPicture picture = GUI::DecodePictureFile("picture", &failure);

        EXPECT_EQ(failure, c.expected) << GUI::DescribePictureFailure(failure);
        EXPECT_EQ(picture.pixels, nullptr);
        EXPECT_EQ(picture.width, 0);
        EXPECT_EQ(picture.height, 0);
        // This also runs for the empty picture that each row expects, so releasing null pixels has
        // to be harmless.
        GUI::ReleasePicture(picture);
    }
}

// What stands at a picture's path when it is not a picture file: the reason stays
// kPictureUnreadable, and the file status says which case it was. A FIFO never blocks.
TEST(PictureDecoderFailureTest, ThingsThatAreNotFilesAreToldApartAndNeverBlock) {
    TempWorkingDir dir;
    // Declared after the directory, so it is destroyed first, while the directory that holds the
    // FIFO still exists.
    FifoWatch fifo((dir.Path() / "fifo.jpg").string());
    ASSERT_TRUE(fifo.Created());
    // Reading this device never reaches an end, so a decoder that read until end of file would not
    // return. The expected status is that of the link's target, not of the link.
    std::filesystem::create_symlink("/dev/zero", dir.Path() / "device.jpg");
    std::filesystem::create_directory(dir.Path() / "folder.jpg");
    dir.WriteFile("empty.jpg", "");
    struct Row {
        const char* path;
        int failure;
        FileReadStatus status;
    };
    // The empty file is the odd one: reading it succeeds with zero bytes, so the status is Ok
    // although the picture is still kPictureUnreadable.
    const Row rows[] = {
        {"fifo.jpg", GUI::kPictureUnreadable, FileReadStatus::NotRegularFile},
        {"device.jpg", GUI::kPictureUnreadable, FileReadStatus::NotRegularFile},
        {"folder.jpg", GUI::kPictureUnreadable, FileReadStatus::NotRegularFile},
        {"missing.jpg", GUI::kPictureUnreadable, FileReadStatus::Missing},
        {"empty.jpg", GUI::kPictureUnreadable, FileReadStatus::Ok},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        int failure = 1;
        // No row expects TooLarge, so a decoder that leaves the status unset fails every row.
        FileReadStatus status = FileReadStatus::TooLarge;
        GUI::RgbaPicture picture = GUI::DecodePictureFile(row.path, &failure, &status);
        EXPECT_EQ(row.failure, failure);
        EXPECT_EQ(row.status, status) << DescribeFileReadStatus(status);
        EXPECT_EQ(picture.pixels, nullptr);
        GUI::ReleasePicture(picture);
    }
    // Asked after the loop, when the FIFO row has been through the decoder.
    EXPECT_FALSE(fifo.StopAndSayIfItBlocked()) << "decoding blocked on the FIFO";
}

TEST(PictureDecoderFailureTest, EachMemoryDecoderRefusesTheOtherFormatAndNothing) {
    const Pictures pictures = RealPictures();
    // Both pointers look into `pictures`, which has to stay alive and unchanged until the last
    // call below.
    const auto* jpeg = reinterpret_cast<const unsigned char*>(pictures.jpeg.data());
    const auto* png = reinterpret_cast<const unsigned char*>(pictures.png.data());
    struct Call {
        const char* name;
        std::function<GUI::RgbaPicture(int*)> decode;
        int expected;
    };
    // The decoders for one format call foreign or absent bytes corrupt, while DecodePicture, which
    // has to recognise the format first, calls them unknown. The null picture comes with a length
    // of 10, so a check of the length alone would not catch it. Two bytes are the start of a real
    // JPEG but too few to be recognised.
    const std::vector<Call> calls = {
        {"PNG bytes as JPEG", [&](int* f) { return GUI::DecodeJpeg(png, pictures.png.size(), f); },
         GUI::kPictureCorrupt},
        {"JPEG bytes as PNG", [&](int* f) { return GUI::DecodePng(jpeg, pictures.jpeg.size(), f); },
         GUI::kPictureCorrupt},
        {"null JPEG", [](int* f) { return GUI::DecodeJpeg(nullptr, 0, f); }, GUI::kPictureCorrupt},
        {"null PNG", [](int* f) { return GUI::DecodePng(nullptr, 0, f); }, GUI::kPictureCorrupt},
        {"null picture", [](int* f) { return GUI::DecodePicture(nullptr, 10, f); }, GUI::kPictureUnknownFormat},
        {"two bytes of JPEG start", [&](int* f) { return GUI::DecodePicture(jpeg, 2, f); }, GUI::kPictureUnknownFormat},
    };
    for (const Call& call : calls) {
        SCOPED_TRACE(call.name);
        int failure = 1;
        GUI::RgbaPicture picture = call.decode(&failure);
        EXPECT_EQ(failure, call.expected);
        EXPECT_EQ(picture.pixels, nullptr);
        EXPECT_EQ(picture.width, 0);
        EXPECT_EQ(picture.height, 0);
        GUI::ReleasePicture(picture);
    }
}

TEST(PictureDecoderFailureTest, SizeLimitBoundaries) {
    struct Size {
        // 64 bits wide, so the table can ask about sizes that an int cannot hold.
        std::int64_t width;
        std::int64_t height;
        bool allowed;
    };
    // At four bytes a pixel, 16384 x 4096 is 268435456 bytes and just fits, and one more row adds
    // 65536 and does not. The last two rows are there for overflow: 2^40 x 2^40 is 2^80, which
    // would wrap to 0 in 64 bits and look small if the sides were multiplied before being checked.
    const std::vector<Size> sizes = {
        {1, 1, true},
        {GUI::kMaxPictureSide, 1, true},
        {GUI::kMaxPictureSide + 1, 1, false},
        {1, GUI::kMaxPictureSide + 1, false},
        {16384, 4096, true},  // exactly 256 MiB of pixels
        {16384, 4097, false},
        {0, 10, false},
        {10, 0, false},
        {-1, 10, false},
        {INT_MAX, INT_MAX, false},
        {std::int64_t{1} << 40, std::int64_t{1} << 40, false},
    };
    for (const Size& size : sizes) {
        EXPECT_EQ(GUI::PictureSizeAllowed(size.width, size.height), size.allowed) << size.width << " x " << size.height;
    }
}

}  // namespace
