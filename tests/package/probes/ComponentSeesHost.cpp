// SPDX-License-Identifier: Apache-2.0
// Must not compile: the component reaches the host only by registered name.
#include "nivlo/ledger/HostComponents.h"
