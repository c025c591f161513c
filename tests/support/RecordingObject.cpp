// SPDX-License-Identifier: Apache-2.0
#include "tests/support/RecordingObject.h"

#include "nivlo/automation/Error.h"

namespace nivlo::testing {

using automation::Error;

namespace {
// The form in which handler names are stored by on() and looked up by answer(). Both sides have to
// fold, or "AddNew" and "addnew" would land on different entries.
QString folded(const QString &text)
{
    return text.toCaseFolded();
}
}  // namespace

// Returns copies, so the result stays valid while later calls make the log grow. An empty object
// name matches calls of all objects.
std::vector<RecordedCall> CallLog::of(const QString &member, const QString &object) const
{
    std::vector<RecordedCall> result;
    for (const RecordedCall &call : calls)
        if (call.member.compare(member, Qt::CaseInsensitive) == 0 &&
            (object.isEmpty() || call.object.compare(object, Qt::CaseInsensitive) == 0))
            result.push_back(call);
    return result;
}

int CallLog::count(const QString &member, const QString &object) const
{
    return int(of(member, object).size());
}

QStringList CallLog::sequence() const
{
    QStringList result;
    for (const RecordedCall &call : calls)
        result << call.object + u'.' + call.member;
    return result;
}

int CallLog::createdCount(const QString &object) const
{
    // The map is keyed by the exact spelling, so one name may have several entries: with "Rs" at 2
    // and "RS" at 1, asking for "rs" gives 3.
    int total = 0;
    for (const auto &[name, count] : created)
        if (name.compare(object, Qt::CaseInsensitive) == 0)
            total += count;
    return total;
}

RecordingObject::RecordingObject(QString name,
                                 int instance,
                                 std::shared_ptr<CallLog> log,
                                 std::shared_ptr<std::map<QString, Handler>> handlers,
                                 automation::ObjectPtr real,
                                 std::shared_ptr<const DecoratedResults> decoratedResults)
    : m_name(std::move(name))
    , m_instance(instance)
    , m_log(std::move(log))
    , m_handlers(std::move(handlers))
    , m_real(std::move(real))
    , m_decoratedResults(std::move(decoratedResults))
{}

Variant RecordingObject::invoke(const QString &member, CallKind kind, Args &args)
{
    RecordedCall call{m_name, m_instance, member, kind, {}, {}, {}};
    // Values are copied before the call is answered, so the log keeps what was passed even when a
    // handler writes to a by-reference argument.
    for (const auto &arg : args) {
        call.args.push_back(arg.value());
        call.byRef.push_back(arg.isByRef());
    }
    // An index, not a reference: answering may lead to further calls on fakes that share this log,
    // and the growing vector would move its elements. Nested calls land behind this one, so the
    // log is ordered by when calls began.
    const std::size_t index = m_log->calls.size();
    m_log->calls.push_back(call);
    // The call is already in the log here, so one that the hook makes fail still shows up there,
    // with an empty result.
    if (m_log->intercept)
        m_log->intercept(call);
    Variant result = answer(member, kind, args);
    if (!result.isObject())
        m_log->calls[index].result = result;
    if (m_log->interceptAnswer)
        m_log->interceptAnswer(m_log->calls[index]);
    return result;
}

Variant RecordingObject::answer(const QString &member, CallKind kind, Args &args)
{
    // A handler takes precedence over the real object. It receives the arguments but not the kind,
    // so a read and a write of one property reach the same handler.
    const auto it = m_handlers->find(folded(member));
    if (it != m_handlers->end())
        return it->second(args);
    if (!m_real)
        return Variant();
    Variant result = m_real->invoke(member, kind, args);
    if (m_decoratedResults && result.isObject()) {
        // The names are stored as decorateResults() got them, unfolded, hence the search instead
        // of a lookup. The new decorator gets no list of its own, so objects that it returns in
        // turn come back undecorated.
        for (const auto &[decorated, name] : *m_decoratedResults)
            if (decorated.compare(member, Qt::CaseInsensitive) == 0)
                return Variant(decorate(result.toObject(), name, m_log));
    }
    return result;
}

automation::ObjectPtr decorate(automation::ObjectPtr real,
                               const QString &name,
                               std::shared_ptr<CallLog> log)
{
    // A missing entry starts at 0, so the first object of a name is number 1. The count must be
    // taken before log is moved away below.
    const int instance = ++log->created[name];
    return std::make_shared<RecordingObject>(
        name, instance, std::move(log),
        std::make_shared<std::map<QString, RecordingObject::Handler>>(), std::move(real));
}

// The registration has to be initialised last: the factory handed to it copies the shared pointers
// set up before it.
FakeComponent::FakeComponent(const QString &progId, std::shared_ptr<CallLog> log, Over over)
    : m_progId(progId)
    , m_log(log)
    , m_handlers(std::make_shared<std::map<QString, RecordingObject::Handler>>())
    , m_failCreation(std::make_shared<bool>(false))
    , m_decoratedResults(std::make_shared<RecordingObject::DecoratedResults>())
    , m_registration(progId, factoryOver(over))
{}

automation::Registry::Factory FakeComponent::factoryOver(Over over)
{
    // Looked up now, while the name still stands for the real class. A lookup at creation time
    // could find this fake's own factory.
    const automation::Registry::Factory real =
        over == Over::RegisteredClass ? automation::Registry::global().factory(m_progId)
                                      : automation::Registry::Factory();
    // The factory shares the handlers, the flag and the decorated names by pointer, so what a test
    // sets after construction still takes effect, for handlers and decorated names even on objects
    // that already exist.
    return [progId = m_progId, log = m_log, handlers = m_handlers, fail = m_failCreation,
            decorated = m_decoratedResults, real]() -> automation::ObjectPtr {
        // Creation is shown to the hook as a record with instance 0 and no member, but is not
        // added to calls, so sequence() lists member calls alone.
        if (log->intercept)
            log->intercept(RecordedCall{progId, 0, QString(), CallKind::Method, {}, {}, {}});
        if (*fail)
            throw Error(automation::ErrorCode::CannotCreateObject, QStringLiteral("CreateObject"),
                        QStringLiteral("Cannot create object \"%1\"").arg(progId));
        automation::ObjectPtr object = real ? real() : automation::ObjectPtr();
        // Counted after the real object was made, so a creation that raised uses up no number.
        const int instance = ++log->created[progId];
        return std::make_shared<RecordingObject>(progId, instance, log, handlers, std::move(object),
                                                 decorated);
    };
}

FakeComponent &FakeComponent::decorateResults(const QString &member, const QString &name)
{
    (*m_decoratedResults)[member] = name;
    return *this;
}

// Setting a member again replaces its handler, also for objects created earlier.
FakeComponent &FakeComponent::on(const QString &member, RecordingObject::Handler handler)
{
    (*m_handlers)[folded(member)] = std::move(handler);
    return *this;
}

FakeComponent &FakeComponent::returns(const QString &member, Variant value)
{
    return on(member, [value](Args &) { return value; });
}

FakeComponent &FakeComponent::fails(const QString &member,
                                    qint32 number,
                                    const QString &description)
{
    // The error's source is built from the name and the member as the test spelled them, for
    // example "Some.Thing.Open", not as the caller did.
    return on(member, [=, this](Args &) -> Variant {
        throw Error(number, m_progId + u'.' + member, description);
    });
}

}  // namespace nivlo::testing
