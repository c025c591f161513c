#pragma once

#include "app/CommandLine.h"
#include "nivlo/ledger/storage/Storage.h"

#include <memory>

namespace nivlo::ledger {
class LoginObject;
}

namespace nivlo::app {

// Registers every component of the host, and installs the translations of
// the login language, before anything can fail with a message.
void registerComponents(const QString &language);

// The login of the program's user for the life of one run: the library is
// open, and the property string (User, Language, Library, never a password)
// and the login object ("OVLogin") are published for this process. Ending the
// login withdraws both properties.
class Login
{
public:
    explicit Login(const Options &options);
    ~Login();
    Login(const Login &) = delete;
    Login &operator=(const Login &) = delete;

    const Options &options() const { return m_options; }
    const ledger::storage::StoragePtr &library() const { return m_library; }
    const std::shared_ptr<ledger::LoginObject> &loginObject() const { return m_login; }

private:
    Options m_options;
    ledger::storage::StoragePtr m_library;
    std::shared_ptr<ledger::LoginObject> m_login;
};

}  // namespace nivlo::app
