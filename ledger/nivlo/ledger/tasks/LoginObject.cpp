// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/tasks/LoginObject.h"

#include "nivlo/automation/Error.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/ledger/props/PropertyStore.h"
#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/ProcessIdentity.h"
#include "nivlo/ledger/tasks/ClaimantNames.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUuid>

namespace nivlo::ledger::tasks {

using automation::Args;
using automation::Variant;

// The fresh UUID in m_loginId tells this login apart from others of the same user; claims, commits
// and renewals all pass it to the library. The timer fires at a third of the lease: 90 seconds
// give 30000 ms, while a lease of 2 seconds divides to 0 and is raised to 1 second.
LoginObject::LoginObject(QString user, storage::StoragePtr library, qint32 leaseSeconds)
    : m_user(std::move(user))
    , m_library(std::move(library))
    , m_command(storage::ChangeAuthor::ofProcess().command)
    , m_loginId(QUuid::createUuid().toString(QUuid::WithoutBraces))
    , m_self(storage::currentProcess())
    , m_leaseSeconds(leaseSeconds)
    , m_renewal(std::make_unique<QTimer>())
{
    requirePrintableUserName(m_user);
    // Renewed well before the lease runs out, so that a late renewal is harmless.
    m_renewal->setInterval(std::max(1, m_leaseSeconds / 3) * 1000);
    // The lambda holds a bare this; that works because the login owns the timer, and the
    // connection ends with it.
    QObject::connect(m_renewal.get(), &QTimer::timeout, [this] { renewLeases(); });
}

// Commits go straight to the library, not through commit(), which would erase entries from m_held
// while this loop walks it.
LoginObject::~LoginObject()
{
    for (const auto &[handle, held] : m_held) {
        // Caught inside the loop, so that the remaining claims still get their commit and no such
        // error leaves the destructor.
        try {
            m_library->commitTask(handle, m_loginId);
        } catch (const automation::Error &error) {
            qWarning("A claim of the login could not be ended: %s", error.what());
        }
    }
}

// The library decides the claim; this method adds the login's own identity and lease, and records
// the result so that fenceFor() and the renewal can work from it.
qint32 LoginObject::claim(const QString &functionCode,
                          const QString &computer,
                          qint32 year,
                          qint32 period)
{
    // Checked before the library is called, so a refused name leaves no claim behind.
    requirePrintableComputerName(computer);
    const storage::ClaimFence granted = m_library->claimTask(
        {functionCode, m_user, computer, m_loginId, m_self, year, period, m_leaseSeconds});
    // A refused claim leaves m_held and the timer as they were; its id is still returned, and
    // callers test it for being above 0.
    if (granted.granted()) {
        m_held[granted.claimId] = {functionCode, granted};
        // The timer runs while at least one claim is held; commit() stops it when the last one
        // goes.
        m_renewal->start();
    }
    return granted.claimId;
}

// If "Gl0704" is held under handles 5 and 9, the walk from the end finds 9 first; once 9 is
// committed, the same call gives the fence of 5.
std::optional<storage::ClaimFence> LoginObject::fenceFor(const QString &functionCode) const
{
    // Handles grow with every grant: the last match is the latest claim.
    for (auto held = m_held.rbegin(); held != m_held.rend(); ++held)
        if (held->second.functionCode.compare(functionCode, Qt::CaseInsensitive) == 0)
            return held->second.fence;
    return std::nullopt;
}

bool LoginObject::commit(qint32 handle)
{
    // A refused claim's handle can be passed in without harm: the library is not asked and the
    // answer is false.
    if (handle <= 0)
        return false;
    // A claim the library no longer holds (cleared, or lost with its session)
    // is not held by the login either.
    const bool ended = m_library->commitTask(handle, m_loginId);
    // Erased whether or not the library still knew the claim. If commitTask raises instead, this
    // line is not reached, the entry stays and the destructor tries again.
    m_held.erase(handle);
    if (m_held.empty())
        m_renewal->stop();
    return ended;
}

// One call covers the whole login, since the library is given the login id and not single handles.
// It runs from the timer's signal, where an exception must not escape into the Qt event loop.
void LoginObject::renewLeases()
{
    try {
        m_library->renewClaims(m_loginId, m_leaseSeconds);
    } catch (const automation::Error &error) {
        // Nobody waits for a renewal: the next one tries again before the lease ends.
        qWarning("The claims of the login could not be renewed: %s", error.what());
    }
}

// The computer comes from the process at each call, while m_command is the login's own copy, taken
// at construction and replaced by setCommand.
storage::ChangeAuthor LoginObject::author(const QString &dialog) const
{
    return {m_user, storage::ChangeAuthor::ofProcess().computer, m_command, dialog};
}

// Gives null both when the property holds no object and when the object is of another type, so
// callers need a single test.
std::shared_ptr<LoginObject> publishedLogin()
{
    const Variant published =
        props::PropertyStore::instance().own(framework::HostNames::kLoginProperty);
    return published.isObject() ? std::dynamic_pointer_cast<LoginObject>(published.toObject())
                                : nullptr;
}

// An empty result does not tell whether there is no login or the login holds no claim of the
// function.
std::optional<storage::ClaimFence> publishedLoginFence(const QString &functionCode)
{
    const std::shared_ptr<LoginObject> login = publishedLogin();
    return login ? login->fenceFor(functionCode) : std::nullopt;
}

// The table is built on the first call and shared by all logins, so the handlers take the login as
// self and capture nothing.
const automation::MemberTable<LoginObject> &LoginObject::members()
{
    static const auto kTable =
        automation::MemberTable<LoginObject>()
            .method(QStringLiteral("taskexec"), 6, 7,
                    [](LoginObject &self, Args &args) {
                        // Arguments are read by position: 1 is the function, 2 the computer, 3 the
                        // operation, 4 the year and 5 the period. The first one and the optional
                        // seventh are not read.
                        return automation::asMember(QStringLiteral("Login.taskexec"), [&] {
                            const qint16 operation = args[3].value().toInt16();
                            // Tested before claim() is called, so another operation raises without
                            // touching the library.
                            if (operation != kClaimOperation)
                                storage::raiseLedgerError(
                                    storage::LedgerError::kUnsupportedTaskOperation,
                                    QCoreApplication::translate("ledger", "不支持的任务操作代码 %1")
                                        .arg(operation));
                            return Variant(
                                self.claim(args[1].value().toString(), args[2].value().toString(),
                                           args[4].value().toInt32(), args[5].value().toInt32()));
                        });
                    })
            .method(QStringLiteral("CommitTask"), 1, 1, [](LoginObject &self, Args &args) {
                return automation::asMember(QStringLiteral("Login.CommitTask"), [&] {
                    return Variant(self.commit(args[0].value().toInt32()));
                });
            });
    return kTable;
}

}  // namespace nivlo::ledger::tasks
