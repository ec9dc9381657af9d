#pragma once

// Measures several tasks side by side: each round runs every task once, in a shuffled order (a
// chunk of calls long enough to time), on the process's CPU clock. Ratios are taken within a round and the
// median over rounds kept, so a busy machine slows both sides of a ratio alike and a stray
// preemption spoils one round, not the result.

#include <benchmark/benchmark.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace bench {

class RoundRobin {
public:
    struct Task {
        std::string name;
        std::function<void()> run;
    };
    explicit RoundRobin(std::vector<Task> tasks);

    void Round();

    double MedianNs(const std::string &task) const;
    // Median over rounds of task a's time divided by task b's.
    double MedianRatio(const std::string &a, const std::string &b) const;

    // Counters "<task>_ns" for every task, for the report script.
    void ReportTimes(benchmark::State &state) const;
    // Counter "<a>_per_<b>": the median ratio.
    void ReportRatio(benchmark::State &state, const std::string &a, const std::string &b) const;

private:
    std::size_t Index(const std::string &task) const;

    std::vector<Task> tasks_;
    std::vector<int> chunk_;                    // calls per timing, set on the first round
    std::vector<std::vector<double>> perCall_;  // ns per call, one entry per round
    std::mt19937 shuffler_{20240601};
};

} // namespace bench
