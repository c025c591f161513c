// SPDX-License-Identifier: Apache-2.0
#include "tests/faults/FaultyHost.h"

#include "nivlo/component/ExpView.h"
#include "nivlo/host/SysObjects.h"
#include "nivlo/ledger/HostComponents.h"
#include "nivlo/ledger/props/PropertyStore.h"
#include "nivlo/ledger/props/PropertyString.h"
#include "nivlo/ledger/shell/ShellServices.h"
#include "nivlo/ledger/storage/Libraries.h"
#include "nivlo/ledger/tasks/LoginObject.h"
#include "nivlo/login/MMTS.h"
#include "nivlo/framework/HostNames.h"

namespace nivlo::testing {

using automation::Registry;
using ledger::props::PropertyStore;
namespace PropertyString = ledger::props::PropertyString;

namespace {

// Runs the real host components behind recording decorators and makes one chosen call fail. The
// constructor registers the components, sets up a temporary library with a login, and installs two
// hooks on the shared call log. Before a call, `watch` advances the armed fault from triggered to
// matched, then `fail` may throw; after a call, `fail` gets a second chance for faults that lose
// the answer. `arm` resets this state, `disarm` ends it, and the reached signatures stay readable
// until the next `arm`.
QString shortName(const QString &object)
{
    return object.section(u'.', -1);
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The real classes of the host, registered once for the whole program. The
// presentation of errors stays the test's.
void registerRealHost()
{
    // The static's initializer runs once, however many hosts a program creates. The presenter is
    // taken out before registration and put back afterwards, so one installed in between does not
    // stay.
    static const bool registered = [] {
        framework::ErrorReporter &reporter = framework::ErrorReporter::instance();
        const auto testsPresenter = reporter.setPresenter(nullptr);
        Registry &registry = Registry::global();
        ledger::registerHostComponents(registry);
        ledger::shell::registerShellServices(registry, QStringLiteral("EN"));
        component::registerComponentClasses(registry);
        reporter.setPresenter(testsPresenter);
        return true;
    }();
    (void)registered;
}

// Every component of the host that the component creates by name.
const QStringList &decoratedNames()
{
    static const QStringList names{
        framework::HostNames::kExpInfo,    framework::HostNames::kExpGroupInfo,
        framework::HostNames::kExpUpdate,  framework::HostNames::kExpGroupUpdate,
        framework::HostNames::kShareProps, framework::HostNames::kLangInfo,
        framework::HostNames::kResLoader,  framework::HostNames::kFontLoader,
        framework::HostNames::kHelpTool,   framework::HostNames::kGLData,
        framework::HostNames::kNotation,
    };
    return names;
}

}  // namespace

// Object "Lib.Store" without member, after "Lib.Info" and "GetList", gives
// "Store_create_after_Info_GetList". Dropping the prefix up to the last dot matters because test
// names may not contain dots.
QString Fault::name() const
{
    QString text =
        shortName(object) + u'_' + (member.isEmpty() ? QStringLiteral("create") : member);
    if (!property.isEmpty())
        text += u'_' + property;
    if (!afterObject.isEmpty())
        text += QStringLiteral("_after_") + shortName(afterObject) + u'_' +
                (afterMember.isEmpty() ? QStringLiteral("create") : afterMember);
    if (answerLost)
        text += QStringLiteral("_answer_lost");
    return text;
}

bool Fault::matches(const RecordedCall &call) const
{
    if (!sameName(call.object, object) || !sameName(call.member, member))
        return false;
    // The property is compared with the second argument, and only when there are exactly two; a
    // fault without property accepts any arguments.
    return property.isEmpty() ||
           (call.argCount() == 2 && sameName(call.args[1].toString(), property));
}

bool Fault::isTrigger(const RecordedCall &call) const
{
    // An empty `afterMember` stands for the creation of `afterObject`, since creations are
    // recorded without a member.
    return sameName(call.object, afterObject) && sameName(call.member, afterMember);
}

FaultyHost::FaultyHost()
{
    registerRealHost();
    login::MMTS::Unload();
    host::SysObjects::Unload();
    automation::CurrentError::clear();
    for (const QString &name : decoratedNames()) {
        FakeComponent &decorator =
            m_decorators.emplace_back(name, log, FakeComponent::Over::RegisteredClass);
        // The object returned by SystemProfile is decorated as well, so its own calls are recorded
        // and can be made to fail.
        if (name == framework::HostNames::kGLData)
            decorator.decorateResults(QStringLiteral("SystemProfile"), kSystemProfileName);
    }

    const QString location = m_folder.filePath(QStringLiteral("ledger.sqlite"));
    m_library = ledger::storage::createLibrary(location, ledger::storage::Opening::NewStandard);
    m_login = std::make_shared<ledger::tasks::LoginObject>(QStringLiteral("wang"), m_library);
    PropertyStore &store = PropertyStore::instance();
    store.publish(framework::HostNames::kPropsStringProperty,
                  PropertyString::build({{PropertyString::kUser, QStringLiteral("wang")},
                                         {PropertyString::kLanguage, QStringLiteral("EN")},
                                         {PropertyString::kLibrary, location}}));
    store.publish(framework::HostNames::kLoginProperty,
                  automation::Variant(decorate(m_login, kLoginObjectName, log)));

    // `watch` must run before `fail`: it sets `m_matched` for the very call that `fail` then
    // throws on. The hooks are installed last, so the setup above does not pass through them.
    log->intercept = [this](const RecordedCall &call) {
        watch(call);
        fail(call, false);
    };
    log->interceptAnswer = [this](const RecordedCall &call) { fail(call, true); };
}

void FaultyHost::watch(const RecordedCall &call)
{
    if (!m_fault)
        return;
    const QString signature = signatureOf(call);
    if (!m_reached.contains(signature))
        m_reached << signature;
    // One call cannot be both trigger and target. With GetList named for both, the first GetList
    // sets `m_triggered` and only the second sets `m_matched`.
    if (!m_triggered && m_fault->isTrigger(call))
        m_triggered = true;
    else if (m_triggered && m_fault->matches(call))
        m_matched = true;
}

void FaultyHost::fail(const RecordedCall &call, bool answered)
{
    // For a lost answer, the pass before the call stops at the `answered` test and the pass after
    // it throws. Matching the call again keeps answers of other calls, made while the target is
    // still running, from failing in its place.
    if (!m_fault || m_fired || !m_matched || answered != m_fault->answerLost ||
        !m_fault->matches(call))
        return;
    // Set before the throw, so that later calls of the same kind go through.
    m_fired = true;
    throw automation::Error(kInjectedError, QStringLiteral("FaultyHost.") + m_fault->name(),
                            QStringLiteral("The host failed at ") + m_fault->name());
}

FaultyHost::~FaultyHost()
{
    // The hooks capture `this` and the log is shared, so they are cleared before anything else is
    // torn down. The libraries are closed here in the body, before `m_folder` is destroyed with
    // the database file in it.
    log->intercept = nullptr;
    log->interceptAnswer = nullptr;
    PropertyStore::instance().withdraw(framework::HostNames::kLoginProperty);
    PropertyStore::instance().withdraw(framework::HostNames::kPropsStringProperty);
    login::MMTS::Unload();
    host::SysObjects::Unload();
    m_login.reset();
    m_library.reset();
    ledger::storage::closeLibraries();
}

QString FaultyHost::signatureOf(const RecordedCall &call)
{
    QString signature = call.object + u'.' + call.member;
    if (sameName(call.member, QStringLiteral("GetProperty")) && call.argCount() == 2)
        signature += u'.' + call.args[1].toString();
    return signature;
}

// Builds the same form as the overload for calls, so that both can be compared. Trigger and
// `answerLost` are left out, so several faults can share one signature.
QString FaultyHost::signatureOf(const Fault &fault)
{
    return fault.object + u'.' + fault.member +
           (fault.property.isEmpty() ? QString() : u'.' + fault.property);
}

void FaultyHost::arm(const Fault &fault)
{
    m_reached.clear();
    m_fault = fault;
    // Without a trigger the fault counts as triggered from the start, and the first matching call
    // is the target.
    m_triggered = fault.afterObject.isEmpty();
    m_matched = false;
    m_fired = false;
}

bool FaultyHost::disarm()
{
    // `m_fired` is kept, so disarming again before the next `arm` returns the same answer.
    m_fault.reset();
    return m_fired;
}

bool FaultyHost::isInjected(const automation::Error &error) const
{
    return error.number() == kInjectedError;
}

QStringList FaultyHost::libraryContents() const
{
    QStringList lines;
    // The ids are part of the lines, so a group or explanation replaced by an equal one under
    // another id shows as a change.
    for (const ledger::storage::ExplanationGroup &group : m_library->groups())
        lines << QStringLiteral("group %1 %2").arg(group.id).arg(group.name);
    for (const ledger::storage::Explanation &e : m_library->explanations({}))
        lines << QStringLiteral("explanation %1 %2 %3 %4 %5")
                     .arg(e.id)
                     .arg(e.code, e.text)
                     .arg(e.groupId)
                     .arg(e.collect);
    return lines;
}

void FaultyHost::endLogin()
{
    // The store gives up its decorated login before the host drops its own reference, the same
    // order as in the destructor.
    PropertyStore::instance().withdraw(framework::HostNames::kLoginProperty);
    m_login.reset();
}

int FaultyHost::grantedClaims() const
{
    int granted = 0;
    // A call recorded without a result, or with zero or less, does not count as a grant.
    for (const RecordedCall &call : log->of(QStringLiteral("taskexec"), kLoginObjectName))
        if (!call.result.isEmpty() && call.result.toInt32() > 0)
            ++granted;
    return granted;
}

int FaultyHost::committedClaims() const
{
    int committed = 0;
    for (const RecordedCall &call : log->of(QStringLiteral("CommitTask"), kLoginObjectName))
        if (!call.result.isEmpty() && call.result.toBool())
            ++committed;
    return committed;
}

}  // namespace nivlo::testing
