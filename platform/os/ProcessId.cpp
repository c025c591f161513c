/*
 * Returns the calling process's id from getpid as a qint32.
 */
#include "platform/os/ProcessId.h"

#include <unistd.h>

namespace nivlo::os {

qint32 currentProcessId()
{
    return qint32(::getpid());
}

}  // namespace nivlo::os
