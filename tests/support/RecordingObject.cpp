#include "tests/support/RecordingObject.h"

#include "platform/automation/Error.h"

namespace nivlo::testing {

using automation::Error;

namespace {
QString folded(const QString &text)
{
    return text.toCaseFolded();
}
}  // namespace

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
    int total = 0;
    for (const auto &[name, count] : created)
        if (name.compare(object, Qt::CaseInsensitive) == 0)
            total += count;
    return total;
}

RecordingObject::RecordingObject(QString name,
                                 int instance,
                                 std::shared_ptr<CallLog> log,
                                 std::shared_ptr<std::map<QString, Handler>> handlers)
    : m_name(std::move(name))
    , m_instance(instance)
    , m_log(std::move(log))
    , m_handlers(std::move(handlers))
{}

Variant RecordingObject::invoke(const QString &member, CallKind kind, Args &args)
{
    RecordedCall call{m_name, m_instance, member, kind, {}, {}};
    for (const auto &arg : args) {
        call.args.push_back(arg.value());
        call.byRef.push_back(arg.isByRef());
    }
    m_log->calls.push_back(call);
    const auto it = m_handlers->find(folded(member));
    return it == m_handlers->end() ? Variant() : it->second(args);
}

FakeComponent::FakeComponent(const QString &progId, std::shared_ptr<CallLog> log)
    : m_progId(progId)
    , m_log(log)
    , m_handlers(std::make_shared<std::map<QString, RecordingObject::Handler>>())
    , m_failCreation(std::make_shared<bool>(false))
    , m_registration(progId, [progId, log, handlers = m_handlers, fail = m_failCreation] {
        if (*fail)
            throw Error(automation::ErrorCode::CannotCreateObject, QStringLiteral("CreateObject"),
                        QStringLiteral("Cannot create object \"%1\"").arg(progId));
        const int instance = ++log->created[progId];
        return std::make_shared<RecordingObject>(progId, instance, log, handlers);
    })
{}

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
    return on(member, [=, this](Args &) -> Variant {
        throw Error(number, m_progId + u'.' + member, description);
    });
}

}  // namespace nivlo::testing
