// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "VoucherWindow.h"

#include <QString>
#include <QTranslator>

#include <memory>

namespace nivlo::automation {
class ScopedRegistration;
}  // namespace nivlo::automation

namespace nivlo::ledger {
class HostLogin;
}  // namespace nivlo::ledger

namespace voucherentry {

class PickLog;

struct Options
{
    QString user;
    QString language;  // "CHS", "CHT" or "EN"; empty: the installation's language
    QString library;   // a SQLite file or a PostgreSQL location; empty: the default library
    // The client's own pick history service in place of the reference host's.
    bool ownPickService = false;
};

// One run of the client: Nivlo and the reference host's services registered
// (or the client's own pick history in place of the host's), the user logged
// in on the library, and the voucher window. Ending it puts back what it
// registered in place of the host's and ends the login. Raises
// nivlo::automation::Error when the library cannot be opened.
class VoucherEntry
{
public:
    explicit VoucherEntry(const Options &options);
    ~VoucherEntry();
    VoucherEntry(const VoucherEntry &) = delete;
    VoucherEntry &operator=(const VoucherEntry &) = delete;

    VoucherWindow &window() { return *m_window; }
    // What the client's own pick history saw; null with the host's.
    const PickLog *pickLog() const { return m_pickLog.get(); }

private:
    std::shared_ptr<PickLog> m_pickLog;
    std::unique_ptr<nivlo::automation::ScopedRegistration> m_ownPickService;
    std::unique_ptr<nivlo::ledger::HostLogin> m_login;
    QTranslator m_texts;
    std::unique_ptr<VoucherWindow> m_window;
};

}  // namespace voucherentry
