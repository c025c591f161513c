// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/framework/ErrorReporter.h"

#include <QString>

namespace nivlo::ui {

// Runs an event handler's body; an error that leaves it is made the current
// error and reported through the error reporter. Returns whether the body
// ran to its end.
template<class Body>
bool reportingErrors(Body &&body, const QString &source = {})
{
    try {
        body();
        return true;
    } catch (...) {
        framework::reportCurrentException(source);
        return false;
    }
}

// Runs one step of a sequence whose failing steps are skipped silently.
template<class Step>
void skippingErrors(Step &&step)
{
    try {
        step();
    } catch (...) {
    }
}

}  // namespace nivlo::ui
