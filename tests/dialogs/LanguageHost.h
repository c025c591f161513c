// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "tests/support/RecordingPresenter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nivlo::testing {

// A new SQLite library with the standard explanations, published as this
// process's login in the language of the parameter ("CHS", "CHT", "EN"),
// with the reference host's components and shell services: its translations
// and its fonts. Errors reported go to m_reporter.
class LanguageHost : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override;
    void TearDown() override;

    ReporterRecording m_reporter;

private:
    QTemporaryDir m_folder;
};

}  // namespace nivlo::testing
