// SPDX-License-Identifier: Apache-2.0
#include "bench/AllocationCounter.h"

#include <malloc.h>

namespace nivlo::bench {

// Adds the bytes in use in malloc's arenas to the directly mapped blocks, which mallinfo2 counts
// apart.
std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

}  // namespace nivlo::bench
