// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/framework/ErrorReporter.h"

namespace nivlo::ledger::shell {

// How the program's error reporter presents: a reported error in a message
// box with a critical icon (its number and source behind the details) and on
// standard error; a message in an information box; a text box that receives
// the focus gets its text selected, ready to be typed over.
class MessageBoxPresenter : public framework::ErrorPresenter
{
public:
    void presentError(const automation::Error &error) override;
    void presentMessage(const QString &message) override;
    void textGotFocus(const automation::Variant &textBox) override;
};

}  // namespace nivlo::ledger::shell
