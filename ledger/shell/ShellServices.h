#pragma once

#include <QString>

namespace nivlo::shell {

// Registers the host's shell services under their registered names (language
// information, resource loader, font loader, help tool, notation component),
// installs the message-box presenter in the error reporter, and installs the
// translations of the host's own texts for the login language (a code such as
// "CHT"; empty or unknown: the installation's language). Call it once the
// application object exists.
void registerShellServices(const QString &loginLanguage = {});

}  // namespace nivlo::shell
