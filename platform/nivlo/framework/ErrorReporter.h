// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"
#include "nivlo/automation/Error.h"
#include "nivlo/automation/MemberTable.h"

#include <memory>

namespace nivlo::framework {

using automation::Variant;
using automation::VariantArray;

// How reported errors and messages reach the user: a message box in the
// program, a recorder in tests, the log where nothing else is installed.
// Called on the user-interface thread, from inside the component's handlers
// (a modal window may be open); a presenter may show a modal box of its own.
// A presenter must not raise.
class NIVLO_PLATFORM_EXPORT ErrorPresenter
{
public:
    virtual ~ErrorPresenter() = default;
    // An error the component caught: its description is for the user as it
    // is, and never carries the property string.
    virtual void presentError(const automation::Error &error) = 0;
    // An information message for the user.
    virtual void presentMessage(const QString &message) = 0;
    // One of the component's text boxes took the focus (a ui::WidgetObject).
    virtual void textGotFocus(const Variant &textBox) { (void)textBox; }
};

// The single global error-report object of the host framework: the
// component reports through it, the installed presenter presents. It lives
// for the process; a presenter stays installed until replaced. Until a host
// installs one, errors and messages go to Qt's log as warnings.
class NIVLO_PLATFORM_EXPORT ErrorReporter : public automation::Dispatchable<ErrorReporter>
{
public:
    static ErrorReporter &instance();

    // Reports a caught error (an ErrorObject in a variant); args is always empty.
    void ReportError(const Variant &error, VariantArray &args);
    void ShowMessage(const QString &message);
    void TextGotFocus(const Variant &textBox);

    // Installs a presenter (null: the log) and returns the one it replaces.
    std::shared_ptr<ErrorPresenter> setPresenter(std::shared_ptr<ErrorPresenter> presenter);

    static const automation::MemberTable<ErrorReporter> &members();

private:
    ErrorReporter();
    std::shared_ptr<ErrorPresenter> m_presenter;
};

// What every handler does with the error it caught: make it the thread's
// current error and report it with an empty argument array. Call it inside a
// catch block: an Error is reported as it is, a standard exception as an
// automation error (440) carrying its message, anything else as an internal
// error (51), those two with the source given.
NIVLO_PLATFORM_EXPORT void reportCurrentException(const QString &source = {});

// Installs a presenter for the life of the guard.
class NIVLO_PLATFORM_EXPORT ScopedPresenter
{
public:
    explicit ScopedPresenter(std::shared_ptr<ErrorPresenter> presenter)
        : m_previous(ErrorReporter::instance().setPresenter(std::move(presenter)))
    {}
    ~ScopedPresenter() { ErrorReporter::instance().setPresenter(std::move(m_previous)); }
    ScopedPresenter(const ScopedPresenter &) = delete;
    ScopedPresenter &operator=(const ScopedPresenter &) = delete;

private:
    std::shared_ptr<ErrorPresenter> m_previous;
};

}  // namespace nivlo::framework
