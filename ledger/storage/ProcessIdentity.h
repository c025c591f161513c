#pragma once

#include "ledger/storage/Records.h"

#include <optional>

namespace nivlo::ledger {

// The identity of the running process: machine, boot, process id and start time.
ProcessIdentity currentProcess();

// When the process with that id on this machine started (clock ticks since
// boot), or nothing when there is no such process. A process id is reused
// once its process has ended; the start time tells the new one apart.
std::optional<qint64> processStartTicks(qint64 pid);

}  // namespace nivlo::ledger
