/*
 * Times the sides of each group in interleaved rounds and turns the times into ratios, or counts
 * instructions under callgrind, or merges the result files of earlier runs. RunGroups parses the
 * options, makes the sides of each chosen group, collects one map of per-iteration figures per
 * round, and has Summarise reduce those maps to one RowResult per row. Side names are the keys
 * that join sides to the terms of rows, so they have to match and be distinct within a group. An
 * exception from a side fails its group, and the later groups still run. The table and the
 * optional file are written after the last group.
 */
#include "PairRounds.h"

#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace tevrano_bench {
namespace {

using Clock = std::chrono::steady_clock;

struct BenchFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The defaults give each group 3 seconds and each batch 2 ms. A non-empty `combine` or
// `instructions` switches RunGroups to another mode, and `combine` wins when both are set.
struct Options {
    bool smoke = false;
    std::string filter;
    double budgetSeconds = 3.0;
    double batchSeconds = 0.002;
    std::string out;
    std::vector<std::string> combine;
    std::string instructions;  // callgrind's output file, when counting instructions
    std::size_t instructionIterations = 20;
};

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// Each `a + N` skips exactly the length of its prefix, 9 for "--filter=", so renaming an option
// means changing its number too. atof and atoi yield 0 for text that is no number. Parsing stops
// with false at the first unknown option.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--smoke") == 0) {
            options.smoke = true;
        } else if (StartsWith(a, "--filter=")) {
            options.filter = a + 9;
        } else if (StartsWith(a, "--budget=")) {
            options.budgetSeconds = std::atof(a + 9);
        } else if (StartsWith(a, "--batch-ms=")) {
            options.batchSeconds = std::atof(a + 11) / 1000.0;
        } else if (StartsWith(a, "--out=")) {
            options.out = a + 6;
        } else if (StartsWith(a, "--instructions=")) {
            options.instructions = a + 15;
        } else if (StartsWith(a, "--instruction-iterations=")) {
            // Held to at least 1 because the instruction total is later divided by this count, and
            // because a negative number would turn into a huge std::size_t.
            options.instructionIterations = static_cast<std::size_t>(std::max(1, std::atoi(a + 25)));
        } else if (std::strcmp(a, "--combine") == 0) {
            // Takes all remaining arguments as files, even those beginning with "--", so other
            // options have to come before this one.
            for (++i; i < argc; ++i) options.combine.emplace_back(argv[i]);
        } else {
            std::fprintf(stderr, "unknown option %s\n", a);
            return false;
        }
    }
    return true;
}

// Sorts its own copy and interpolates between the two neighbours of position q * (n - 1). For 1,
// 2, 3, 4 and q = 0.25 the position is 0.75, which gives 1 + (2 - 1) * 0.75 = 1.75. `above` is
// held at the last index, so q = 1 stays in range.
double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

std::string Time(double seconds) {
    char text[32];
    if (seconds < 1e-3) {
        std::snprintf(text, sizeof text, "%.3f us", seconds * 1e6);
    } else {
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    }
    return text;
}

std::string Goal(const Row& row) {
    if (row.goal <= 0.0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%s %.2f", row.atLeast ? ">=" : "<=", row.goal);
    return text;
}

// A ratio equal to the goal counts as met in either direction.
const char* Met(const Row& row, double ratio) {
    if (row.goal <= 0.0) return "-";
    return (row.atLeast ? ratio >= row.goal : ratio <= row.goal) ? "yes" : "no";
}

// What one run found for a row.
struct RowResult {
    double median = 0.0;
    double lower = 0.0;
    double upper = 0.0;
    double ours = 0.0;       // median per-round figure, seconds (or the measured value)
    double reference = 0.0;  // likewise
    std::size_t rounds = 0;
    // False when no round gave a usable ratio; the figures above are then zeros without meaning.
    bool ran = false;
};

// Signs let a row take away a shared cost: sides at 5 us and 2 us with signs 1 and -1 give 3 us.
// `at` throws std::out_of_range when a term names a side the round does not hold.
double Figure(const std::vector<Term>& terms, const std::map<std::string, double>& perIteration) {
    double sum = 0.0;
    for (const Term& term : terms) sum += term.sign * perIteration.at(term.side);
    return sum;
}

double Ratio(const Row& row, double ours, double reference) { return row.speed ? reference / ours : ours / reference; }

// The ratio is taken within each round and the median afterwards, which is not the ratio of the
// medians. Ours 1, 4, 6 against reference 2, 2, 12 gives ratios 0.5, 2, 0.5 and so 0.5, while the
// medians 4 and 2 would give 2. The two printed figures therefore need not divide to the printed
// ratio.
RowResult Summarise(const Row& row, const std::vector<std::map<std::string, double>>& rounds) {
    RowResult result;
    std::vector<double> ratios, ours, references;
    for (const auto& round : rounds) {
        const double o = Figure(row.ours, round);
        const double r = Figure(row.reference, round);
        // A zero on either side gives no usable ratio. Such a round is left out of all three
        // lists, so `rounds` counts what the medians really rest on.
        if (r == 0.0 || o == 0.0) continue;
        ratios.push_back(Ratio(row, o, r));
        ours.push_back(o);
        references.push_back(r);
    }
    if (ratios.empty()) return result;
    result.median = Quantile(ratios, 0.5);
    result.lower = Quantile(ratios, 0.25);
    result.upper = Quantile(ratios, 0.75);
    result.ours = Quantile(ours, 0.5);
    result.reference = Quantile(references, 0.5);
    result.rounds = ratios.size();
    result.ran = true;
    return result;
}

// Returns the seconds of the whole batch; callers divide by n. The steady clock keeps a change of
// the system time out of the figure.
double TimedBatch(Side& side, std::size_t n) {
    if (side.prepare) side.prepare();
    const Clock::time_point start = Clock::now();
    side.run(n);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Iterations per batch: the side's own, or as many as fill the batch time.
void Calibrate(std::vector<Side>& sides, const Options& options, std::map<std::string, std::size_t>& batches) {
    for (Side& side : sides) {
        if (side.batch > 0 || options.smoke) {
            batches[side.name] = side.batch > 0 ? side.batch : 1;
            if (options.smoke) batches[side.name] = 1;
            continue;
        }
        std::size_t n = 1;
        // The first pass times a single iteration, which may carry first-run costs; the next two
        // estimate again from the batch size just found. At 10 us per iteration and a 2 ms batch,
        // n becomes 200.
        for (int pass = 0; pass < 3; ++pass) {
            const double seconds = TimedBatch(side, n) / static_cast<double>(n);
            // The floor of 1 ns avoids a division by zero when the clock shows no time passed. The
            // clamp below lets a side slower than the batch time still run once and stops n at ten
            // million.
            const double wanted = options.batchSeconds / std::max(seconds, 1e-9);
            n = static_cast<std::size_t>(std::clamp(wanted, 1.0, 1e7));
        }
        batches[side.name] = n;
    }
}

std::vector<std::map<std::string, double>> RunRounds(const Group& group, std::vector<Side>& sides,
                                                     const Options& options) {
    std::map<std::string, std::size_t> batches;
    Calibrate(sides, options, batches);
    std::vector<std::map<std::string, double>> rounds;
    // The first two rounds are run in full but not kept. Their time still counts towards the
    // budget, since `start` is taken before them; calibration time does not.
    const int warmUp = options.smoke ? 0 : 2;
    const Clock::time_point start = Clock::now();
    for (int round = 0;; ++round) {
        std::map<std::string, double> figures;
        const std::size_t count = sides.size();
        // The order turns every round and runs backwards every other one, so no side is
        // always first after another.
        for (std::size_t k = 0; k < count; ++k) {
            std::size_t index = (k + static_cast<std::size_t>(round)) % count;
            if (round % 2 == 1) index = count - 1 - index;
            Side& side = sides[index];
            const std::size_t n = batches[side.name];
            figures[side.name] = TimedBatch(side, n) / static_cast<double>(n);
        }
        if (round >= warmUp) rounds.push_back(std::move(figures));
        const int done = static_cast<int>(rounds.size());
        if (options.smoke && done >= 2) break;
        // A fixed number of rounds ignores the time budget altogether.
        if (group.rounds > 0) {
            if (done >= group.rounds) break;
            continue;
        }
        const double spent = std::chrono::duration<double>(Clock::now() - start).count();
        // At least 20 rounds are kept even when the budget is long spent: with rounds of 1 s and a
        // budget of 3 s, the loop ends after 22 rounds, warm-up included. Very quick groups end at
        // 2000 kept rounds.
        if ((spent >= options.budgetSeconds && done >= 20) || done >= 2000) break;
    }
    return rounds;
}

// --- counting instructions under callgrind ---

std::string g_callgrindFile;
// Callgrind numbers the dumps of a process itself, FILE.1, FILE.2 and so on. This counter has to
// rise with each dump request, or CountedInstructions opens the wrong file.
int g_dumps = 0;

// Asks for a dump, then reads the first number after "summary:", the total of the first event,
// which is instructions executed with callgrind's default events. A file that cannot be opened, or
// has no such line, ends the loop and leads to the throw.
double CountedInstructions(const std::string& label) {
    CALLGRIND_DUMP_STATS_AT(label.c_str());
    ++g_dumps;
    std::ifstream dump(g_callgrindFile + "." + std::to_string(g_dumps));
    std::string line;
    while (std::getline(dump, line)) {
        if (StartsWith(line.c_str(), "summary:")) return std::atof(line.c_str() + 8);
    }
    throw BenchFailure("no callgrind dump " + g_callgrindFile + "." + std::to_string(g_dumps) +
                       " (run under valgrind --tool=callgrind --callgrind-out-file=FILE)");
}

// Gives a single round, so Summarise finds the median and both quartiles equal. Each side runs
// twice with the same n, and the second run is the one counted.
std::map<std::string, double> CountRound(const Group& group, std::vector<Side>& sides, const Options& options) {
    std::map<std::string, double> perIteration;
    for (Side& side : sides) {
        const std::size_t n = side.batch > 0 ? side.batch : options.instructionIterations;
        if (side.prepare) side.prepare();
        side.run(n);  // warm: what a first run sets up once is not counted
        if (side.prepare) side.prepare();
        // What another thread did before (a helper thread of a first build) stays in the next
        // dump's summary whatever is zeroed: dumped apart here, uncounted.
        CALLGRIND_DUMP_STATS_AT("uncounted");
        ++g_dumps;
        // Zeroed after `prepare` and directly before the run, so that neither the preparation nor
        // the dump enters the count.
        CALLGRIND_ZERO_STATS;
        side.run(n);
        perIteration[side.name] = CountedInstructions(group.name + "|" + side.name) / static_cast<double>(n);
    }
    return perIteration;
}

// --- tables ---

void PrintRunTable(const std::vector<std::pair<const Row*, RowResult>>& results, bool instructions) {
    if (instructions) {
        std::printf("\n| pair | ours (instructions) | reference | ratio | goal |\n|---|---|---|---|---|\n");
    } else {
        std::printf(
            "\n| pair | ours | reference | ratio: median of rounds | spread (quartiles) | rounds | goal | met "
            "|\n|---|---|---|---|---|---|---|---|\n");
    }
    for (const auto& [row, r] : results) {
        if (!r.ran) {
            std::printf("| %s | - | - | - | - | - | %s | not run |\n", row->title.c_str(), Goal(*row).c_str());
            continue;
        }
        if (instructions) {
            // A speed against memset is a matter of bytes moved, which instructions do not tell.
            if (row->speed) continue;
            std::printf("| %s | %.0f | %.0f | %.3f | %s |\n", row->title.c_str(), r.ours, r.reference, r.median,
                        Goal(*row).c_str());
            continue;
        }
        // The id prefix alone decides whether figures are printed as whole numbers or as times, so
        // a new row of plain quantities needs an id that begins with "heap".
        const bool value = row->id.rfind("heap", 0) == 0;
        std::printf("| %s | %s | %s | %.3f | %.3f - %.3f | %zu | %s | %s |\n", row->title.c_str(),
                    value ? std::to_string(static_cast<long long>(r.ours)).c_str() : Time(r.ours).c_str(),
                    value ? std::to_string(static_cast<long long>(r.reference)).c_str() : Time(r.reference).c_str(),
                    r.median, r.lower, r.upper, r.rounds, Goal(*row).c_str(), Met(*row, r.median));
    }
}

// Combine reads these fields by position, so both have to change together, and a tab or line break
// in an id or title would shift them. Rows that did not run are left out, so a combined row may
// rest on fewer runs than there are files.
void WriteRunFile(const std::string& path, const std::vector<std::pair<const Row*, RowResult>>& results) {
    std::ofstream out(path);
    for (const auto& [row, r] : results) {
        if (!r.ran) continue;
        out << row->id << '\t' << row->title << '\t' << row->goal << '\t' << (row->atLeast ? 1 : 0) << '\t' << r.median
            << '\t' << r.lower << '\t' << r.upper << '\t' << r.ours << '\t' << r.reference << '\t' << r.rounds << '\n';
    }
}

struct RunLine {
    std::string title;
    double goal = 0.0;
    bool atLeast = false;
    RowResult result;
};

// Gathers the lines of all files by id. `order` keeps the ids as first met, because the map would
// sort them. Title, goal and direction come from an id's first line. An unreadable file returns 1
// before any table is printed.
int Combine(const std::vector<std::string>& files) {
    std::vector<std::string> order;
    std::map<std::string, std::vector<RunLine>> byId;
    for (const std::string& file : files) {
        std::ifstream in(file);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", file.c_str());
            return 1;
        }
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string id, title, goal, atLeast, median, lower, upper, ours, reference, rounds;
            std::getline(fields, id, '\t');
            std::getline(fields, title, '\t');
            std::getline(fields, goal, '\t');
            std::getline(fields, atLeast, '\t');
            std::getline(fields, median, '\t');
            std::getline(fields, lower, '\t');
            std::getline(fields, upper, '\t');
            std::getline(fields, ours, '\t');
            std::getline(fields, reference, '\t');
            std::getline(fields, rounds, '\t');
            if (id.empty()) continue;
            RunLine run;
            run.title = title;
            run.goal = std::atof(goal.c_str());
            run.atLeast = atLeast == "1";
            run.result.median = std::atof(median.c_str());
            run.result.lower = std::atof(lower.c_str());
            run.result.upper = std::atof(upper.c_str());
            run.result.ran = true;
            if (byId.count(id) == 0) order.push_back(id);
            byId[id].push_back(run);
        }
    }
    std::printf("\n| pair | goal | median of the runs | spread of the runs | each run: median (quartiles) | met |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const std::string& id : order) {
        const std::vector<RunLine>& runs = byId[id];
        std::vector<double> medians;
        std::string each;
        for (const RunLine& run : runs) {
            medians.push_back(run.result.median);
            char text[64];
            std::snprintf(text, sizeof text, "%s%.3f (%.3f - %.3f)", each.empty() ? "" : "; ", run.result.median,
                          run.result.lower, run.result.upper);
            each += text;
        }
        Row row;
        row.goal = runs.front().goal;
        row.atLeast = runs.front().atLeast;
        // The median over the runs is what is judged: 0.8, 0.9 and 1.3 against a goal of <= 1 give
        // 0.900, a spread of 0.800 - 1.300 and "yes", though one run missed the goal.
        const double median = Quantile(medians, 0.5);
        std::printf("| %s | %s | %.3f | %.3f - %.3f | %s | %s |\n", runs.front().title.c_str(), Goal(row).c_str(),
                    median, *std::min_element(medians.begin(), medians.end()),
                    *std::max_element(medians.begin(), medians.end()), each.c_str(), Met(row, median));
    }
    return 0;
}

}  // namespace

// Does not return: the exception leaves the side's `run` or `prepare`, or the group's `make` or
// `measure`, and is caught in RunGroups.
void Fail(const std::string& problem) { throw BenchFailure(problem); }

int RunGroups(int argc, char** argv, const std::vector<Group>& groups) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    if (!options.combine.empty()) return Combine(options.combine);
    const bool instructions = !options.instructions.empty();
    g_callgrindFile = options.instructions;
    if (instructions && !RUNNING_ON_VALGRIND) {
        std::fprintf(stderr, "--instructions needs valgrind --tool=callgrind (scripts/bench-instructions.sh)\n");
        return 2;
    }
    bool failed = false;
    // Holds pointers to the rows inside `groups`, so the caller's vector has to stay unchanged
    // until the table and the file are written.
    std::vector<std::pair<const Row*, RowResult>> results;
    for (const Group& group : groups) {
        if (!options.filter.empty() && group.name.find(options.filter) == std::string::npos) continue;
        if (instructions && (group.processes || group.measure)) continue;
        std::fprintf(stderr, "[bench] %s\n", group.name.c_str());
        std::vector<std::map<std::string, double>> rounds;
        try {
            if (group.measure) {
                const int count = options.smoke ? 1 : std::max(1, group.rounds);
                for (int i = 0; i < count; ++i) {
                    const std::vector<std::pair<double, double>> values = group.measure();
                    std::map<std::string, double> figures;
                    for (std::size_t r = 0; r < values.size() && r < group.rows.size(); ++r) {
                        // Files each value under the side name of the row's first term, where
                        // Figure looks it up. Rows of such a group therefore need a term in both
                        // lists, with names no other row uses, or a later pair overwrites an
                        // earlier one.
                        figures[group.rows[r].ours.front().side] = values[r].first;
                        figures[group.rows[r].reference.front().side] = values[r].second;
                    }
                    rounds.push_back(std::move(figures));
                }
            } else {
                // Destroyed at the end of this block, also when an exception passes, so what one
                // group set up is gone before the next group's `make`.
                std::vector<Side> sides = group.make();
                if (instructions) {
                    rounds.push_back(CountRound(group, sides, options));
                } else {
                    rounds = RunRounds(group, sides, options);
                }
            }
        } catch (const std::exception& error) {
            std::fprintf(stderr, "[bench] %s failed: %s\n", group.name.c_str(), error.what());
            failed = true;
            // Drops rounds gathered before the failure, so Summarise leaves `ran` false and no
            // partial result is shown.
            rounds.clear();
        }
        for (const Row& row : group.rows) results.emplace_back(&row, Summarise(row, rounds));
    }
    PrintRunTable(results, instructions);
    if (!options.out.empty()) WriteRunFile(options.out, results);
    return failed ? 1 : 0;
}

}  // namespace tevrano_bench
