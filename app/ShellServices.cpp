#include "app/ShellServices.h"

namespace nivlo::app {

void registerShellServices(automation::Registry &registry)
{
    // The shell services (ledger/shell) are registered here once they are built.
    (void)registry;
}

}  // namespace nivlo::app
