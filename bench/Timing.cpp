// SPDX-License-Identifier: Apache-2.0
#include "bench/Timing.h"

#include <algorithm>
#include <chrono>

namespace nivlo::bench {

// Times work on the steady clock, which changes to the system time do not move, and reduces
// repeated runs to their median, so that one slow run hardly shifts the figure.
double timedMs(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // Four values give index 2, the third smallest. There must be at least one value, so medianMs
    // needs at least one run.
    return values[values.size() / 2];
}

double medianMs(int runs, const std::function<void()> &step)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(timedMs(step));
    return median(std::move(times));
}

}  // namespace nivlo::bench
