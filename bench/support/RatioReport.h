#pragma once
// Benchmarks here are read as ratios against a peer measured in the same run, so that the
// numbers mean something on any machine. RunWithRatios runs the registered benchmarks with the
// usual console output and then prints "subject / peer = ratio" for each pair named.
#include <string>
#include <vector>

namespace tevrano_bench {

struct RatioPair {
    std::string subject;  // full benchmark name, e.g. "BM_DecodeJpegFile/800/600"
    std::string peer;
};

// Returns the process exit code; unknown arguments are an error, as with BENCHMARK_MAIN.
int RunWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs);

}  // namespace tevrano_bench
