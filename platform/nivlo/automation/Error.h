// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"

#include <QString>

#include <exception>
#include <string>

namespace nivlo::automation {

// Error numbers with a conventional meaning across the object layer.
namespace ErrorCode {
inline constexpr qint32 None = 0;
inline constexpr qint32 InvalidProcedureCall = 5;
inline constexpr qint32 Overflow = 6;
inline constexpr qint32 SubscriptOutOfRange = 9;
inline constexpr qint32 TypeMismatch = 13;
inline constexpr qint32 InternalError = 51;
inline constexpr qint32 InvalidUseOfNull = 94;
inline constexpr qint32 ObjectRequired = 424;
inline constexpr qint32 CannotCreateObject = 429;
inline constexpr qint32 MemberNotFound = 438;
inline constexpr qint32 AutomationError = 440;
inline constexpr qint32 ArgumentNotOptional = 449;
inline constexpr qint32 WrongArgumentCount = 450;
}  // namespace ErrorCode

// An error as the object layer raises and reports it: a number, the source
// ("Module.Operation"), a description, and a help file with a context id.
// Number 0 means "no error"; a default-constructed Error is that. Every
// error of the component and of a host service is one: a service raises one
// to refuse a call, and the component reports it (docs/embedding.md lists the
// numbers the component raises and relies on).
class NIVLO_PLATFORM_EXPORT Error : public std::exception
{
public:
    Error() = default;
    Error(qint32 number,
          QString source,
          QString description,
          QString helpFile = {},
          qint32 helpContext = 0);

    qint32 number() const { return m_number; }
    const QString &source() const { return m_source; }
    const QString &description() const { return m_description; }
    const QString &helpFile() const { return m_helpFile; }
    qint32 helpContext() const { return m_helpContext; }

    bool isSet() const { return m_number != ErrorCode::None; }
    const char *what() const noexcept override { return m_what.c_str(); }

    friend NIVLO_PLATFORM_EXPORT bool operator==(const Error &a, const Error &b);

private:
    qint32 m_number = ErrorCode::None;
    QString m_source;
    QString m_description;
    QString m_helpFile;
    qint32 m_helpContext = 0;
    std::string m_what;
};

// Turns whatever is being handled in a catch block into an Error: an Error as
// it is, a standard exception as an automation error (440) carrying its
// message, anything else as an internal error (51).
NIVLO_PLATFORM_EXPORT Error errorFromCurrentException(const QString &source = {});

// Runs the work of one late-bound member; an error it raises leaves with the
// member's source ("VoucherExpUpdate.Create"), whatever raised it.
template<class Work>
auto asMember(const QString &source, Work &&work) -> decltype(work())
{
    try {
        return work();
    } catch (...) {
        const Error error = errorFromCurrentException(source);
        throw Error(error.number(), source, error.description(), error.helpFile(),
                    error.helpContext());
    }
}

// The error that a handler caught last on this thread: set where an error is
// caught, read by the reporter, saved and put back by code that must leave a
// caller's pending error untouched.
class NIVLO_PLATFORM_EXPORT CurrentError
{
public:
    static const Error &get();
    static void set(const Error &error);
    static void clear();
};

// Restores the thread's current error when it goes out of scope.
class NIVLO_PLATFORM_EXPORT PendingErrorGuard
{
public:
    PendingErrorGuard() : m_saved(CurrentError::get()) {}
    ~PendingErrorGuard() { CurrentError::set(m_saved); }
    PendingErrorGuard(const PendingErrorGuard &) = delete;
    PendingErrorGuard &operator=(const PendingErrorGuard &) = delete;

private:
    Error m_saved;
};

}  // namespace nivlo::automation
