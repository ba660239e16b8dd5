#pragma once
// Pairs measured in rounds: every round runs one batch of each side of a group, the sides'
// order turning from round to round, and each row of the group is read as the ratio of its
// two figures within that round. A row's result is the median of its per-round ratios with
// their spread (lower and upper quartile), so both sides of a ratio always met the same load.
// Run whole processes three times and combine the tables (scripts/run-bench.sh).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tevrano_bench {

// One thing measured. `run(n)` does n iterations and is timed; `prepare`, when set, runs
// before each batch untimed (entering a folder, arming a timer).
struct Side {
    Side(std::string name_, std::function<void(std::size_t)> run_, std::function<void()> prepare_ = {},
         std::size_t batch_ = 0)
        : name(std::move(name_)), run(std::move(run_)), prepare(std::move(prepare_)), batch(batch_) {}

    std::string name;
    std::function<void(std::size_t)> run;
    std::function<void()> prepare;
    std::size_t batch = 0;  // iterations per batch; 0: as many as fill the batch time
};

// A figure of a row: the time per iteration of a side, added (sign 1) or taken away (-1).
struct Term {
    std::string side;
    double sign = 1.0;
};

struct Row {
    Row() = default;
    Row(std::string id_, std::string title_, std::vector<Term> ours_, std::vector<Term> reference_, double goal_,
        bool atLeast_ = false, bool speed_ = false)
        : id(std::move(id_)),
          title(std::move(title_)),
          ours(std::move(ours_)),
          reference(std::move(reference_)),
          goal(goal_),
          atLeast(atLeast_),
          speed(speed_) {}

    std::string id;     // short and stable, for the combined table
    std::string title;  // what is compared
    std::vector<Term> ours;
    std::vector<Term> reference;
    double goal = 0.0;     // 0: no goal, shown for what it tells
    bool atLeast = false;  // met when ratio >= goal (else <=)
    bool speed = false;    // ratio as a speed: reference / ours
};

// A group sets up what its sides need when it is made (`make`), and takes it down when the
// sides it returned are destroyed. `measure`, instead of sides, gives (ours, reference) of
// each row itself, once per round (a heap size, not a time).
struct Group {
    std::string name;
    std::function<std::vector<Side>()> make;
    std::vector<Row> rows;
    bool processes = false;  // sides start processes: left out when counting instructions
    std::function<std::vector<std::pair<double, double>>()> measure;
    int rounds = 0;  // 0: as many as the time budget gives; >0: exactly that many
};

// The program's main: options --smoke (two rounds of one iteration, for CTest),
// --filter=TEXT (groups whose name holds it), --budget=SECONDS (per group),
// --batch-ms=MS (time per batch), --out=FILE (the rows as tab-separated values),
// --combine FILE... (the table of several runs' files), --instructions (callgrind client
// requests around fixed batches; see scripts/bench-instructions.sh). Returns the exit code:
// 1 when a side failed (its check), never because of a time.
int RunGroups(int argc, char** argv, const std::vector<Group>& groups);

// Marks the current group as failed with `problem` (a side found the work not done); the
// group's rows are then reported as not run and the program exits 1.
void Fail(const std::string& problem);

}  // namespace tevrano_bench
