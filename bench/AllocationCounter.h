// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>

namespace nivlo::bench {

// Bytes of the heap in use now (every malloc, Qt's own included), so that the
// difference around building a structure tells what it really costs.
std::size_t heapInUse();

}  // namespace nivlo::bench
