// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/storage/Storage.h"
#include "nivlo/automation/Error.h"
#include "tests/support/RecordingObject.h"
#include "tests/support/RecordingPresenter.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <list>
#include <memory>
#include <optional>

namespace nivlo::ledger::tasks {
class LoginObject;
}  // namespace nivlo::ledger::tasks

namespace nivlo::testing {

// One host call that is made to fail: the first call of the member (no
// member: the creation of the object) that comes after the call named by
// `after`, when one is named. For GetProperty, `property` tells which shared
// property's read fails. The call fails before the host sees it, or, with
// `answerLost`, once the host has done its work.
struct Fault
{
    QString object;
    QString member;
    QString property;
    QString afterObject;
    QString afterMember;
    bool answerLost = false;

    // A name fit for a test: "VoucherExpUpdate_Create_after_ShareProps_GetProperty".
    QString name() const;
    bool matches(const RecordedCall &call) const;
    bool isTrigger(const RecordedCall &call) const;
};

// The reference host on a real SQLite library in a temporary folder, with
// an English login (so that every text goes through the resource loader)
// and every host component the library window reaches decorated by a
// recording fake that passes each call on to the real one. While a fault is
// armed, the call it names fails once with an error of its own.
class FaultyHost
{
public:
    static constexpr qint32 kInjectedError = 20999;
    // Names under which the login object and the system profile are recorded.
    static inline const QString kLoginObjectName = QStringLiteral("OVLogin");
    static inline const QString kSystemProfileName = QStringLiteral("SystemProfile");

    FaultyHost();
    ~FaultyHost();

    // From now on the call the fault names fails once. A fault without
    // object fails nothing and only watches which calls are made.
    void arm(const Fault &fault);
    // Stops injecting; returns whether the fault fired.
    bool disarm();
    // Every kind of host call made while the last fault was armed, in order
    // of first use: "Object.Member", GetProperty with the property's name
    // appended, a creation as "Object." without member.
    const QStringList &reached() const { return m_reached; }
    static QString signatureOf(const RecordedCall &call);
    static QString signatureOf(const Fault &fault);
    bool isInjected(const automation::Error &error) const;

    // The library as stored, one line per group and explanation.
    QStringList libraryContents() const;
    const ledger::storage::StoragePtr &library() const { return m_library; }
    // Claims granted by taskexec and claims committed by CommitTask so far.
    int grantedClaims() const;
    int committedClaims() const;
    // Ends the login, as the program does when it ends.
    void endLogin();

    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    ReporterRecording reporter;

private:
    void watch(const RecordedCall &call);
    void fail(const RecordedCall &call, bool answered);

    QTemporaryDir m_folder;
    ledger::storage::StoragePtr m_library;
    std::shared_ptr<ledger::tasks::LoginObject> m_login;
    std::list<FakeComponent> m_decorators;
    std::optional<Fault> m_fault;
    bool m_triggered = false;
    // The call the fault names has been made.
    bool m_matched = false;
    bool m_fired = false;
    QStringList m_reached;
};

}  // namespace nivlo::testing
