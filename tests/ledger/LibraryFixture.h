#pragma once

#include "platform/automation/Error.h"
#include "platform/automation/Object.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace nivlo::testing {

// A fresh library for each test, on each back end the suite runs on: the
// parameter names the back end. A back end that is not configured on this
// machine skips its tests with a message.
class LibraryTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The library's location and a property string that names it.
    QString m_location;
    QString m_props;

    // Creates the component by name and calls the member late-bound.
    automation::Variant call(const QString &component,
                             const QString &member,
                             automation::Args args);

private:
    QTemporaryDir m_folder;
};

// The back ends of the suite.
std::vector<std::string> libraryBackends();

// Runs the call, which must fail with that number, source and description.
void expectRefused(const std::function<void()> &call,
                   qint32 number,
                   const QString &source,
                   const QString &description);

}  // namespace nivlo::testing

#define NIVLO_ON_EVERY_BACKEND(Suite)                                                \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite,                                        \
                             ::testing::ValuesIn(nivlo::testing::libraryBackends()), \
                             [](const auto &info) { return info.param; })
