#pragma once

#include "platform/automation/Object.h"
#include "platform/automation/Registry.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace nivlo::testing {

using automation::Args;
using automation::CallKind;
using automation::Variant;

// One late-bound call as a recording fake saw it.
struct RecordedCall
{
    QString object;  // the registered name the fake was created under
    int instance;    // which object of that name, from 1
    QString member;  // as the caller spelled it
    CallKind kind;
    std::vector<Variant> args;  // values as passed
    std::vector<bool> byRef;    // whether each argument was passed by reference

    int argCount() const { return int(args.size()); }
};

// The calls of all fakes of one test, in order, and how many objects of each
// name were created.
class CallLog
{
public:
    std::vector<RecordedCall> calls;
    std::map<QString, int> created;

    // Calls of one member (any capitalisation), optionally of one object name.
    std::vector<RecordedCall> of(const QString &member, const QString &object = {}) const;
    int count(const QString &member, const QString &object = {}) const;
    // "Object.Member" of every call, in order, for sequence assertions.
    QStringList sequence() const;
    int createdCount(const QString &object) const;
};

// A fake host component that records every call and answers through the
// handler set for the member (matched without regard to case). A member
// without a handler returns empty. A handler may write by-reference arguments.
class RecordingObject : public automation::Object
{
public:
    using Handler = std::function<Variant(Args &)>;

    RecordingObject(QString name,
                    int instance,
                    std::shared_ptr<CallLog> log,
                    std::shared_ptr<std::map<QString, Handler>> handlers);

    Variant invoke(const QString &member, CallKind kind, Args &args) override;

private:
    QString m_name;
    int m_instance;
    std::shared_ptr<CallLog> m_log;
    std::shared_ptr<std::map<QString, Handler>> m_handlers;
};

// Registers a recording fake by name for the life of the object; every
// object created under that name shares the log and the handlers.
class FakeComponent
{
public:
    FakeComponent(const QString &progId, std::shared_ptr<CallLog> log);

    // Answers calls of a member (method or property read or write).
    FakeComponent &on(const QString &member, RecordingObject::Handler handler);
    FakeComponent &returns(const QString &member, Variant value);
    FakeComponent &fails(const QString &member, qint32 number, const QString &description);
    // Makes creation itself fail with CannotCreateObject.
    void failCreation(bool fail = true) { *m_failCreation = fail; }

private:
    QString m_progId;
    std::shared_ptr<CallLog> m_log;
    std::shared_ptr<std::map<QString, RecordingObject::Handler>> m_handlers;
    std::shared_ptr<bool> m_failCreation;
    automation::ScopedRegistration m_registration;
};

}  // namespace nivlo::testing
