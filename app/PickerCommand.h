#pragma once

#include <QStringList>

namespace nivlo::app {

class Session;

// The program without a subcommand: opens the explanation library.
int runPicker(Session &session, const QStringList &arguments);

}  // namespace nivlo::app
