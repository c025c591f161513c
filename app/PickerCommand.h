#pragma once

#include <QStringList>

namespace nivlo::app {

class Login;

// The program without a subcommand: opens the explanation library.
int runPicker(Login &login, const QStringList &arguments);

}  // namespace nivlo::app
