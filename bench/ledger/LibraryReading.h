// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <functional>

// What the library benchmarks measure alike: the median time of a step, and
// the explanation list read through the data service as the component reads it.
namespace nivlo::bench {

// The median of that many runs of the step, in milliseconds.
double medianMs(int runs, const std::function<void()> &step);

// GetList of every explanation into a recordset, walked row by row; returns a
// checksum of what it read.
qint64 listAndWalk(const QString &props);

}  // namespace nivlo::bench
