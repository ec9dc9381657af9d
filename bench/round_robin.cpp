#include "round_robin.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numeric>
#include <stdexcept>

namespace bench {
namespace {

// A timing shorter than this would be mostly clock overhead.
constexpr double kChunkNs = 50'000;

// The whole process's CPU time: Qt hands large image work to its thread pool, and that counts.
double ProcessCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace

RoundRobin::RoundRobin(std::vector<Task> tasks)
    : tasks_(std::move(tasks)), perCall_(tasks_.size())
{
}

void RoundRobin::Round()
{
    if (chunk_.empty()) {
        for (Task &task : tasks_) {
            const double start = ProcessCpuNs();
            task.run();
            const double once = std::max(1.0, ProcessCpuNs() - start);
            chunk_.push_back(int(std::clamp(std::ceil(kChunkNs / once), 1.0, 1e6)));
        }
    }
    // A task runs faster or slower depending on which ran just before it (caches, branch
    // history), so the order changes every round.
    std::vector<std::size_t> order(tasks_.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), shuffler_);
    for (const std::size_t i : order) {
        const double start = ProcessCpuNs();
        for (int n = 0; n < chunk_[i]; ++n)
            tasks_[i].run();
        perCall_[i].push_back((ProcessCpuNs() - start) / chunk_[i]);
    }
}

std::size_t RoundRobin::Index(const std::string &task) const
{
    for (std::size_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i].name == task)
            return i;
    throw std::invalid_argument("no task " + task);
}

double RoundRobin::MedianNs(const std::string &task) const
{
    return Median(perCall_[Index(task)]);
}

double RoundRobin::MedianRatio(const std::string &a, const std::string &b) const
{
    const std::vector<double> &times = perCall_[Index(a)];
    const std::vector<double> &base = perCall_[Index(b)];
    std::vector<double> ratios;
    for (std::size_t round = 0; round < std::min(times.size(), base.size()); ++round)
        if (base[round] > 0)
            ratios.push_back(times[round] / base[round]);
    return Median(ratios);
}

void RoundRobin::ReportTimes(benchmark::State &state) const
{
    for (const Task &task : tasks_)
        state.counters[task.name + "_ns"] = MedianNs(task.name);
}

void RoundRobin::ReportRatio(benchmark::State &state, const std::string &a, const std::string &b) const
{
    state.counters[a + "_per_" + b] = MedianRatio(a, b);
}

} // namespace bench
