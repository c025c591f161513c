// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/storage/Records.h"

namespace nivlo::ledger::storage {

// The identity of the running process: machine, boot and process id.
ProcessIdentity currentProcess();

}  // namespace nivlo::ledger::storage
