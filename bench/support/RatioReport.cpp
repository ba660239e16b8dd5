/*
 * Runs the registered benchmarks through a reporter that prints as usual and keeps one time per
 * benchmark name. Once the run is over, each pair's two names are looked up and their times
 * divided. The names must match the reported run names exactly, or the pair gets no line.
 */
#include "RatioReport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace tevrano_bench {
namespace {

// Console output as usual, plus the seconds per iteration of every benchmark (the median when
// repetitions are asked for).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const std::string name = run.run_name.str();
            // Both kinds of run share the key, since run_name carries no aggregate suffix. The
            // first repetition holds the place only until a median comes, which overwrites it.
            if (run.run_type == Run::RT_Iteration && m_seconds.count(name) == 0) {
                m_seconds[name] = SecondsPerIteration(run);
            } else if (median) {
                m_seconds[name] = SecondsPerIteration(run);
            }
        }
    }

    double Seconds(const std::string& name) const {
        const auto found = m_seconds.find(name);
        // Zero stands for no time, and RunWithRatios skips a pair with one.
        return found == m_seconds.end() ? 0.0 : found->second;
    }

private:
    static double SecondsPerIteration(const Run& run) {
        // The adjusted time is in the run's own unit: 2.5 ms divided by 1000 gives 0.0025 s.
        return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    std::map<std::string, double> m_seconds;
};

}  // namespace

int RunWithRatios(int argc, char** argv, const std::vector<RatioPair>& pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nRatios (time per iteration, subject / peer):\n");
    for (const RatioPair& pair : pairs) {
        const double subject = reporter.Seconds(pair.subject);
        const double peer = reporter.Seconds(pair.peer);
        if (subject > 0.0 && peer > 0.0) {
            std::printf("  %-40s / %-40s = %7.2f\n", pair.subject.c_str(), pair.peer.c_str(), subject / peer);
        }
    }
    return 0;
}

}  // namespace tevrano_bench
