// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>
#include <functional>

namespace nivlo::search {

// How many chunks a pass over that many entries is split into: one for a
// library that one core searches quickly, up to one a core for a large one.
std::size_t chunksFor(std::size_t entries);

// Runs work(chunk) for every chunk from 0 to count - 1, on the calling
// thread and the search's own worker threads, and returns once all are done.
// The chunks of one call run side by side; work must not throw.
void runChunks(std::size_t count, const std::function<void(std::size_t chunk)> &work);

}  // namespace nivlo::search
