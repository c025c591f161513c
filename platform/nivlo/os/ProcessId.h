#pragma once

#include <QtGlobal>

namespace nivlo::os {

// The id of the current process, under which the host publishes its login.
qint32 currentProcessId();

}  // namespace nivlo::os
