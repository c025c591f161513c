// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "MemoryLibrary.h"

#include "nivlo/automation/Registry.h"
#include "nivlo/framework/ErrorReporter.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace ownhost {

// What the host saw: every call the component made on its services, and
// every error and message the component reported, each as a line.
class HostLog : public QObject
{
    Q_OBJECT

public:
    void add(const QString &line);
    const QStringList &lines() const { return m_lines; }

Q_SIGNALS:
    void added(const QString &line);

private:
    QStringList m_lines;
};

// The login that the host's services serve: who works, in which language,
// on which library, and where the host logs what it sees.
struct Session
{
    QString user;
    QString language = QStringLiteral("CHS");
    std::shared_ptr<MemoryLibrary> library = std::make_shared<MemoryLibrary>();
    std::shared_ptr<HostLog> log = std::make_shared<HostLog>();
};

// The client's own host: a service under every name the component creates
// (the property store with the property string and the login object, the
// data services on the session's library, the ledger data, the pick history,
// language, resources, fonts, help, notation) and the error presenter, for
// the life of the object; then what was there before comes back.
class OwnHost
{
public:
    explicit OwnHost(std::shared_ptr<Session> session);
    ~OwnHost();
    OwnHost(const OwnHost &) = delete;
    OwnHost &operator=(const OwnHost &) = delete;

    Session &session() { return *m_session; }

private:
    void add(const QString &name, nivlo::automation::Registry::Factory factory);

    std::shared_ptr<Session> m_session;
    std::vector<std::unique_ptr<nivlo::automation::ScopedRegistration>> m_registrations;
    std::unique_ptr<nivlo::framework::ScopedPresenter> m_presenter;
};

}  // namespace ownhost
