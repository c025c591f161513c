// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/framework/ErrorReporter.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace nivlo::testing {

// Records what the error reporter was asked to present, and is installed for
// the life of a test fixture through ScopedPresenter.
class RecordingPresenter : public framework::ErrorPresenter
{
public:
    std::vector<automation::Error> errors;
    QStringList messages;
    int focusCalls = 0;

    void presentError(const automation::Error &error) override { errors.push_back(error); }
    void presentMessage(const QString &message) override { messages << message; }
    void textGotFocus(const automation::Variant &) override { ++focusCalls; }
};

// Installs a fresh RecordingPresenter while it lives.
class ReporterRecording
{
public:
    ReporterRecording() : m_presenter(std::make_shared<RecordingPresenter>()), m_scope(m_presenter)
    {}
    RecordingPresenter &operator*() const { return *m_presenter; }
    RecordingPresenter *operator->() const { return m_presenter.get(); }

private:
    std::shared_ptr<RecordingPresenter> m_presenter;
    framework::ScopedPresenter m_scope;
};

}  // namespace nivlo::testing
