// How long the toolkit takes to decode a background JPEG, against two peers measured in the
// same run: reading the file's bytes only, and copying the decoded pixel bytes once.
#include "support/PhotoLikePicture.h"
#include "support/RatioReport.h"

#include <PictureWriter.h>
#include <QmrGuiPicture/PictureDecoder.h>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace {

// JPEGs of a photo-like picture at each benchmarked size, in a temporary folder removed at exit.
class BenchPictures {
public:
    BenchPictures() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tevrano-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_folder = pattern;
        }
    }
    ~BenchPictures() {
        std::error_code ignored;
        if (!m_folder.empty()) {
            std::filesystem::remove_all(m_folder, ignored);
        }
    }
    BenchPictures(const BenchPictures&) = delete;
    BenchPictures& operator=(const BenchPictures&) = delete;

    // The JPEG of width x height, written on first use; "" when it cannot be written.
    std::string JpegPath(int width, int height) {
        if (m_folder.empty()) {
            return {};
        }
        const std::filesystem::path path =
            m_folder / ("picture-" + std::to_string(width) + "x" + std::to_string(height) + ".jpg");
        if (!std::filesystem::exists(path)) {
            const std::vector<unsigned char> rgba = tevrano_bench::PhotoLike(width, height);
            if (!tevrano::WriteJpeg(path.string(), rgba.data(), width, height, 90)) {
                return {};
            }
        }
        return path.string();
    }

private:
    std::filesystem::path m_folder;
};

BenchPictures& Pictures() {
    static BenchPictures pictures;
    return pictures;
}

std::size_t HeapInUse() {
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_DecodeJpegFile(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const std::string path = Pictures().JpegPath(width, height);
    const double pixelBytes = static_cast<double>(width) * height * 4;

    // Memory: what a decoded picture keeps on the heap, against its raw pixel bytes.
    const std::size_t before = HeapInUse();
    GUI::RgbaPicture probe = GUI::DecodePictureFile(path);
    const std::size_t after = HeapInUse();
    if (probe.pixels == nullptr) {
        state.SkipWithError("the benchmark picture did not decode");
        return;
    }
    GUI::ReleasePicture(probe);
    state.counters["heap_per_pixel_byte"] = static_cast<double>(after - before) / pixelBytes;

    for (auto _ : state) {
        GUI::RgbaPicture picture = GUI::DecodePictureFile(path);
        benchmark::DoNotOptimize(picture.pixels);
        GUI::ReleasePicture(picture);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(pixelBytes));
}

// Peer: only reading the file the decoder reads.
void BM_ReadJpegFileBytes(benchmark::State& state) {
    const std::string path = Pictures().JpegPath(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        std::ifstream file(path, std::ios::binary | std::ios::ate);
        std::vector<char> bytes(static_cast<std::size_t>(file.tellg()));
        file.seekg(0);
        file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
}

// Peer: producing the same number of pixel bytes by copying them into a fresh buffer.
void BM_CopyPixelBytes(benchmark::State& state) {
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * static_cast<std::size_t>(state.range(1)) * 4;
    const std::vector<char> source(bytes, '\x5A');
    for (auto _ : state) {
        auto* copy = static_cast<char*>(::operator new(bytes));
        std::memcpy(copy, source.data(), bytes);
        benchmark::DoNotOptimize(copy);
        benchmark::ClobberMemory();
        ::operator delete(copy);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

BENCHMARK(BM_DecodeJpegFile)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadJpegFileBytes)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyPixelBytes)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return tevrano_bench::RunWithRatios(argc, argv,
                                        {
                                            {"BM_DecodeJpegFile/800/600", "BM_CopyPixelBytes/800/600"},
                                            {"BM_DecodeJpegFile/1920/1080", "BM_CopyPixelBytes/1920/1080"},
                                            {"BM_DecodeJpegFile/800/600", "BM_ReadJpegFileBytes/800/600"},
                                            {"BM_DecodeJpegFile/1920/1080", "BM_ReadJpegFileBytes/1920/1080"},
                                        });
}
