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
class NIVLO_PLATFORM_EXPORT ErrorPresenter
{
public:
    virtual ~ErrorPresenter() = default;
    virtual void presentError(const automation::Error &error) = 0;
    virtual void presentMessage(const QString &message) = 0;
    virtual void textGotFocus(const Variant &textBox) { (void)textBox; }
};

// The single global error-report object of the host framework.
class NIVLO_PLATFORM_EXPORT ErrorReporter : public automation::Dispatchable<ErrorReporter>
{
public:
    static ErrorReporter &instance();

    // Reports a caught error (an ErrorObject in a variant); args is always empty.
    void ReportError(const Variant &error, VariantArray &args);
    void ShowMessage(const QString &message);
    void TextGotFocus(const Variant &textBox);

    // Installs a presenter and returns the one it replaces.
    std::shared_ptr<ErrorPresenter> setPresenter(std::shared_ptr<ErrorPresenter> presenter);

    static const automation::MemberTable<ErrorReporter> &members();

private:
    ErrorReporter();
    std::shared_ptr<ErrorPresenter> m_presenter;
};

// What every handler does with the error it caught: make it the thread's
// current error and report it with an empty argument array.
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
