// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/HostExport.h"

#include <QString>

#include <memory>

namespace nivlo::ledger {

namespace storage {
class Storage;
}  // namespace storage
namespace tasks {
class LoginObject;
}  // namespace tasks

// Registers the reference host in the global registry: its components (data
// service, ledger data object, property store) and its shell services
// (language information, resources, fonts, help, notation, the message boxes
// of the error reporter), and installs the translations of the host's texts
// for the login language (a code such as "CHT"; empty or unknown: the
// installation's language). A ledger client calls it once, on the
// user-interface thread, once the application object exists and before
// anything can fail, so that every failure is shown, and in the user's
// language. Raises nothing. A client may then register its own class under
// the name of any of these services in place of the host's.
NIVLO_HOST_EXPORT void registerReferenceHost(const QString &loginLanguage);

// The login of a user on a library for the life of a ledger client's run:
// the library is open, and the property string (User, Language, Library,
// never a password) and the login object ("OVLogin") are published for this
// process, so that the component finds both. Ending the login withdraws the
// two properties. The language is a code such as "CHT" (any case; empty or
// unknown: the installation's language). The library is named as
// storage::openLibrary() takes it (an empty location is the default library,
// made on the first start with the standard explanations in that language).
//
// The constructor raises an automation::Error with a LedgerError number and
// an empty source, and then publishes nothing: a location that holds no
// library (kNoLibrary) or something else (kNotALibrary), a library of a newer
// program (kLibraryTooNew) or with objects the program did not make
// (kForeignSchema), a library or server that cannot be opened
// (kLibraryUnavailable, kDatabaseFailure), and a blank user name or one with
// a control character (kNameInvalid). Its description says what happened,
// naming the library, and what to do.
//
// One login at a time per process, on the user-interface thread: its claims
// are renewed from the event loop while it holds any (tasks::LoginObject).
class NIVLO_HOST_EXPORT HostLogin
{
public:
    HostLogin(const QString &user, const QString &language, const QString &location);
    ~HostLogin();
    HostLogin(const HostLogin &) = delete;
    HostLogin &operator=(const HostLogin &) = delete;

    const QString &user() const { return m_user; }
    // The code of the login's language: "CHS", "CHT" or "EN".
    const QString &language() const { return m_language; }
    // The location under which the library is known (libraryKey()).
    const QString &location() const { return m_location; }
    const std::shared_ptr<storage::Storage> &library() const { return m_library; }
    const std::shared_ptr<tasks::LoginObject> &loginObject() const { return m_login; }

private:
    QString m_user;
    QString m_language;
    QString m_location;
    std::shared_ptr<storage::Storage> m_library;
    std::shared_ptr<tasks::LoginObject> m_login;
};

}  // namespace nivlo::ledger
