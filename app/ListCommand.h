#pragma once

#include <QStringList>

namespace nivlo::app {

class Login;

// "nivlo list": prints the listing of the whole library, read through the
// explanation data service as the library window reads it, one line per
// group heading and per explanation.
int runList(Login &login, const QStringList &arguments);

}  // namespace nivlo::app
