// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "bench/Timing.h"

#include <QString>

// What the library benchmarks measure alike: the explanation list read
// through the data service as the component reads it.
namespace nivlo::bench {

// GetList of every explanation into a recordset, walked row by row; returns a
// checksum of what it read.
qint64 listAndWalk(const QString &props);

}  // namespace nivlo::bench
