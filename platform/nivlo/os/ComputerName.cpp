// SPDX-License-Identifier: Apache-2.0
#include "nivlo/os/ComputerName.h"

#include <climits>
#include <cstring>

#include <unistd.h>

namespace nivlo::os {

std::optional<QString> computerName()
{
    // Read into a buffer larger than any host name, so that a long name is
    // seen whole and refused instead of being cut short.
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name) != 0)
        return std::nullopt;
    name[HOST_NAME_MAX] = '\0';
    if (std::strlen(name) >= std::size_t(kComputerNameBufferSize))
        return std::nullopt;
    return QString::fromLocal8Bit(name);
}

}  // namespace nivlo::os
