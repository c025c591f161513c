// SPDX-License-Identifier: Apache-2.0
#include "nivlo/automation/Error.h"

namespace nivlo::automation {

// m_what is declared last, so it is built from members already filled from the moved parameters:
// 5, "A.B" and "bad" give "5 (A.B): bad".
Error::Error(
    qint32 number, QString source, QString description, QString helpFile, qint32 helpContext)
    : m_number(number)
    , m_source(std::move(source))
    , m_description(std::move(description))
    , m_helpFile(std::move(helpFile))
    , m_helpContext(helpContext)
    , m_what(QStringLiteral("%1 (%2): %3").arg(m_number).arg(m_source, m_description).toStdString())
{}

bool operator==(const Error &a, const Error &b)
{
    return a.m_number == b.m_number && a.m_source == b.m_source &&
           a.m_description == b.m_description && a.m_helpFile == b.m_helpFile &&
           a.m_helpContext == b.m_helpContext;
}

// Call it only inside a handler: a bare throw with nothing being handled ends the program. An
// Error keeps its own source, and is caught first because it is a std::exception too.
Error errorFromCurrentException(const QString &source)
{
    try {
        throw;
    } catch (const Error &error) {
        return error;
    } catch (const std::exception &e) {
        return Error(ErrorCode::AutomationError, source, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return Error(ErrorCode::InternalError, source, QStringLiteral("Internal error"));
    }
}

namespace {
thread_local Error t_currentError;
}

// The reference is to this thread's slot, which the next set() or clear() changes; copy it to keep
// the error.
const Error &CurrentError::get()
{
    return t_currentError;
}

void CurrentError::set(const Error &error)
{
    t_currentError = error;
}

void CurrentError::clear()
{
    t_currentError = Error();
}

}  // namespace nivlo::automation
