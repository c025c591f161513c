// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/Object.h"
#include "nivlo/automation/Registry.h"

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
    // What the call returned, when a plain value: empty while it runs, when
    // it raised, and for an object, which the log does not keep alive.
    Variant result;

    int argCount() const { return int(args.size()); }
};

// The calls of all fakes of one test, in order, and how many objects of each
// name were created.
class CallLog
{
public:
    std::vector<RecordedCall> calls;
    std::map<QString, int> created;
    // Sees every call before it is answered, and every creation (a call
    // without member) before it is made; raising makes that call fail.
    std::function<void(const RecordedCall &)> intercept;
    // Sees every call once it has been answered, with its result; raising
    // makes the call fail after its work was done.
    std::function<void(const RecordedCall &)> interceptAnswer;

    // Calls of one member (any capitalisation), optionally of one object name.
    std::vector<RecordedCall> of(const QString &member, const QString &object = {}) const;
    int count(const QString &member, const QString &object = {}) const;
    // "Object.Member" of every call, in order, for sequence assertions.
    QStringList sequence() const;
    int createdCount(const QString &object) const;
};

// A fake host component that records every call and answers through the
// handler set for the member (matched without regard to case). A member
// without a handler returns empty, or, when the fake decorates a real
// object, what the real object answers. A handler may write by-reference
// arguments.
class RecordingObject : public automation::Object
{
public:
    using Handler = std::function<Variant(Args &)>;
    // Members whose object results are decorated in turn, under these names.
    using DecoratedResults = std::map<QString, QString>;

    RecordingObject(QString name,
                    int instance,
                    std::shared_ptr<CallLog> log,
                    std::shared_ptr<std::map<QString, Handler>> handlers,
                    automation::ObjectPtr real = {},
                    std::shared_ptr<const DecoratedResults> decoratedResults = {});

    Variant invoke(const QString &member, CallKind kind, Args &args) override;

private:
    Variant answer(const QString &member, CallKind kind, Args &args);

    QString m_name;
    int m_instance;
    std::shared_ptr<CallLog> m_log;
    std::shared_ptr<std::map<QString, Handler>> m_handlers;
    automation::ObjectPtr m_real;
    std::shared_ptr<const DecoratedResults> m_decoratedResults;
};

// A recording decorator of a real object, under a name of its own: every
// call is logged and passed on to the real object.
automation::ObjectPtr decorate(automation::ObjectPtr real,
                               const QString &name,
                               std::shared_ptr<CallLog> log);

// Registers a recording fake by name for the life of the object; every
// object created under that name shares the log and the handlers. A fake
// made over the class registered under the name decorates it: each object
// created is a real one, recorded, and answers as the real one unless a
// handler is set.
class FakeComponent
{
public:
    enum class Over { Nothing, RegisteredClass };

    FakeComponent(const QString &progId, std::shared_ptr<CallLog> log, Over over = Over::Nothing);

    // Answers calls of a member (method or property read or write).
    FakeComponent &on(const QString &member, RecordingObject::Handler handler);
    FakeComponent &returns(const QString &member, Variant value);
    FakeComponent &fails(const QString &member, qint32 number, const QString &description);
    // Makes creation itself fail with CannotCreateObject.
    void failCreation(bool fail = true) { *m_failCreation = fail; }
    // Decorates the object results of a member of the real object under
    // that name, so that their calls are recorded too.
    FakeComponent &decorateResults(const QString &member, const QString &name);

private:
    automation::Registry::Factory factoryOver(Over over);

    QString m_progId;
    std::shared_ptr<CallLog> m_log;
    std::shared_ptr<std::map<QString, RecordingObject::Handler>> m_handlers;
    std::shared_ptr<bool> m_failCreation;
    std::shared_ptr<RecordingObject::DecoratedResults> m_decoratedResults;
    automation::ScopedRegistration m_registration;
};

}  // namespace nivlo::testing
