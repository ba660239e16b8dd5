#pragma once
// The table the login pairs print after Google Benchmark's own output: for each pair, ours, its
// reference, the ratio, the goal and whether the goal is met in this run. Times are the medians
// of the repetitions (the only run when there is one); a figure can also be a user counter.
#include <string>
#include <vector>

namespace tevrano_bench {

struct PairTerm {
    std::string benchmark;  // full name, e.g. "BM_Background/Ours/800/600"
    double sign = 1.0;      // -1 subtracts (ours "with the picture minus without")
    std::string counter;    // a user counter instead of the time, when not empty
};

struct PairRow {
    std::string pair;                 // what is compared, for the table
    std::vector<PairTerm> ours;       // summed
    std::vector<PairTerm> reference;  // summed
    bool speed = false;               // ratio as a speed (reference time / our time)
    double goal = 0.0;
    bool atLeast = false;  // goal met when ratio >= goal (else <=)
};

// Runs the registered benchmarks (console output as usual), then prints the table.
int RunPairTable(int argc, char** argv, const std::vector<PairRow>& rows);

}  // namespace tevrano_bench
