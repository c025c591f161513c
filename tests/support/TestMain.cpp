// SPDX-License-Identifier: Apache-2.0
#include "tests/support/ModalWatchdog.h"
#include "tests/support/QtWarnings.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Every test program runs with a real application object on the offscreen
// platform, so that real windows can be created and driven. What the code
// under test remembers in the user's settings goes to a folder of the run's
// own, for the programs it starts too. An unexpected Qt warning fails the
// test that caused it, and a modal window that nobody closes fails its test
// instead of hanging it.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    nivlo::testing::ModalWatchdog::install();
    nivlo::testing::failOnUnexpectedQtWarnings();
    const int result = RUN_ALL_TESTS();
    nivlo::testing::stopFailingOnQtWarnings();
    return result;
}
