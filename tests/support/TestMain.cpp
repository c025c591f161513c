#include <QApplication>

#include <gtest/gtest.h>

// Every test program runs with a real application object on the offscreen
// platform, so that real windows can be created and driven.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
