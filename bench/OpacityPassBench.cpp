// The background's opacity pass (byte 3 of every 4-byte pixel set to 255, in place) against a
// memset of the same number of bytes, at the sizes a login background has. The routine timed is
// the login module's own (login/src/OpaquePixels.h).
#include "support/RatioReport.h"

#include <OpaquePixels.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

void BM_OpacityPass(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    std::vector<char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, '\x10');
    for (auto _ : state) {
        benchmark::DoNotOptimize(pixels.data());
        TevranoLogin::MakePixelsOpaque(pixels.data(),
                                       static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(pixels.size()));
}

// Peer: writing every byte of the same buffer.
void BM_MemsetSameBytes(benchmark::State& state) {
    std::vector<char> pixels(static_cast<std::size_t>(state.range(0)) * static_cast<std::size_t>(state.range(1)) * 4,
                             '\x10');
    for (auto _ : state) {
        benchmark::DoNotOptimize(pixels.data());
        std::memset(pixels.data(), 0xFF, pixels.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(pixels.size()));
}

BENCHMARK(BM_OpacityPass)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemsetSameBytes)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return tevrano_bench::RunWithRatios(argc, argv,
                                        {
                                            {"BM_OpacityPass/800/600", "BM_MemsetSameBytes/800/600"},
                                            {"BM_OpacityPass/1920/1080", "BM_MemsetSameBytes/1920/1080"},
                                        });
}
