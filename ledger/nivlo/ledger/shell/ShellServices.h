// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/HostExport.h"
#include "nivlo/automation/Registry.h"

#include <QString>

namespace nivlo::ledger::shell {

// Registers the host's shell services in the registry under their names
// (language information, resource loader, font loader, help tool, notation
// component), installs the message-box presenter in the error reporter, and
// installs the translations of the host's own texts for the login language (a
// code such as "CHT"; empty or unknown: the installation's language). Call it
// once the application object exists, on its thread; raises nothing.
NIVLO_HOST_EXPORT void registerShellServices(automation::Registry &registry,
                                             const QString &loginLanguage);

}  // namespace nivlo::ledger::shell
