// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>
#include <vector>

// How every benchmark times its steps and sums up its runs.
namespace nivlo::bench {

// How long one run of the work took, in milliseconds.
double timedMs(const std::function<void()> &work);

// The median of the values (the upper one of an even count).
double median(std::vector<double> values);

// The median of that many runs of the step, in milliseconds.
double medianMs(int runs, const std::function<void()> &step);

}  // namespace nivlo::bench
