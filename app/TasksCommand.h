#pragma once

#include <QStringList>

namespace nivlo::app {

class Login;

// "nivlo tasks": lists the claims of task control in use (id, function,
// user, computer, since). "nivlo tasks clear ID": ends one, as an
// administrator does for a claim that a user left behind.
int runTasks(Login &login, const QStringList &arguments);

}  // namespace nivlo::app
