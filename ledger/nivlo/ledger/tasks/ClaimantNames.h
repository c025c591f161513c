// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

namespace nivlo::ledger::tasks {

// The names that task control records of who holds a claim (the login's user
// and the computer it claims from) and lists for an administrator, who ends
// claims by what the listing shows. A name that breaks a line (a control
// character such as a tab or a newline, or a line or paragraph separator)
// could forge lines of that listing, so none is taken where names enter, and
// whatever still arrives from a library is printed escaped (storage::escapedLine).

// Raises LedgerError::kNameInvalid for a user name that breaks a line.
void requirePrintableUserName(const QString &user);
// Raises LedgerError::kNameInvalid for a computer name that breaks a line.
void requirePrintableComputerName(const QString &computer);

}  // namespace nivlo::ledger::tasks
