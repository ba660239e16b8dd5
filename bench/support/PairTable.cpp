/*
 * Runs the registered Google Benchmark cases and prints a table that compares pairs of their
 * figures. RunPairTable passes a FigureKeeper as the reporter, which shows the usual console
 * output and stores one set of figures per benchmark. Sum then builds both sides of each row from
 * that store, and their ratio is judged against the goal. The exit code does not depend on the
 * ratios.
 */
#include "PairTable.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace tevrano_bench {
namespace {

struct Figures {
    double seconds = 0.0;
    std::map<std::string, double> counters;
};

// Keeps, per benchmark, the median aggregate when there are repetitions, else the one run.
class FigureKeeper : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.str();
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // Of several repetitions the first is stored as a fallback, and the median aggregate
            // overwrites it when it arrives. Other aggregates, such as mean and stddev, are
            // skipped.
            if (!median && !(run.run_type == Run::RT_Iteration && m_medians.count(name) == 0)) continue;
            if (run.run_type == Run::RT_Iteration && m_haveMedian.count(name) != 0) continue;
            if (median) m_haveMedian[name] = true;
            Figures& figures = m_medians[name];
            // The time comes in the benchmark's own unit and the multiplier is units per second:
            // 250 us / 1e6 = 0.00025 s.
            figures.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [counter, value] : run.counters) figures.counters[counter] = value.value;
        }
    }

    // False when nothing was stored for the benchmark, because it did not run or reported an
    // error, or when it has no such counter; `value` is then left untouched.
    bool Value(const PairTerm& term, double& value) const {
        const auto found = m_medians.find(term.benchmark);
        if (found == m_medians.end()) return false;
        if (term.counter.empty()) {
            value = found->second.seconds;
            return true;
        }
        const auto counter = found->second.counters.find(term.counter);
        if (counter == found->second.counters.end()) return false;
        value = counter->second;
        return true;
    }

private:
    std::map<std::string, Figures> m_medians;
    std::map<std::string, bool> m_haveMedian;
};

bool Sum(const FigureKeeper& keeper, const std::vector<PairTerm>& terms, double& sum) {
    sum = 0.0;
    for (const PairTerm& term : terms) {
        double value = 0.0;
        if (!keeper.Value(term, value)) return false;
        sum += term.sign * value;
    }
    return true;
}

// The unit is taken from the first term alone, so the terms of one side have to be all times or
// all the same counter.
std::string Figure(const std::vector<PairTerm>& terms, double value) {
    char text[64];
    if (!terms.empty() && !terms.front().counter.empty()) {
        std::snprintf(text, sizeof text, "%.4g %s", value, terms.front().counter.c_str());
    } else if (value < 1e-3) {
        std::snprintf(text, sizeof text, "%.2f us", value * 1e6);
    } else {
        std::snprintf(text, sizeof text, "%.3f ms", value * 1e3);
    }
    return text;
}

}  // namespace

int RunPairTable(int argc, char** argv, const std::vector<PairRow>& rows) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FigureKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    benchmark::Shutdown();

    std::printf("\n| pair | ours | reference | ratio | goal | met |\n|---|---|---|---|---|---|\n");
    for (const PairRow& row : rows) {
        double ours = 0.0;
        double reference = 0.0;
        // Subtracted terms can bring a sum to zero or below, where a ratio would mean nothing, so
        // such a row is shown as not run.
        if (!Sum(keeper, row.ours, ours) || !Sum(keeper, row.reference, reference) || ours <= 0.0 || reference <= 0.0) {
            std::printf("| %s | - | - | - | - | not run |\n", row.pair.c_str());
            continue;
        }
        const double ratio = row.speed ? reference / ours : ours / reference;
        // Judged before rounding: a ratio of 1.004 against a goal of <= 1.00 is printed as 1.00
        // with "no".
        const bool met = row.atLeast ? ratio >= row.goal : ratio <= row.goal;
        std::printf("| %s | %s | %s | %.2f | %s %.2f | %s |\n", row.pair.c_str(), Figure(row.ours, ours).c_str(),
                    Figure(row.reference, reference).c_str(), ratio, row.atLeast ? ">=" : "<=", row.goal,
                    met ? "yes" : "no");
    }
    return 0;
}

}  // namespace tevrano_bench
