// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/History.h"

#include "nivlo/os/ComputerName.h"

#include <QCoreApplication>

#include <cerrno>

#include <pwd.h>
#include <unistd.h>

namespace nivlo::ledger::storage {

namespace {

// Works out whom a write is recorded under when it names no author, and builds the
// before-and-after record of a change. The account, computer and program names are gathered once
// and shared for the life of the process. Each factory sets the states of its own kind and leaves
// the other kind's empty, and changesNothing() relies on the kind to pick the pair it compares.
QString accountName()
{
    if (const passwd *account = getpwuid(getuid()))
        return QString::fromLocal8Bit(account->pw_name);
    // An account id without a passwd entry falls back to the environment.
    return qEnvironmentVariable("USER");
}

QString programName()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationName();
    return QString::fromLocal8Bit(program_invocation_short_name);
}

bool sameExplanation(const Explanation &a, const Explanation &b)
{
    // The id is left out: states that differ in nothing else count as the same.
    return a.code == b.code && a.text == b.text && a.groupId == b.groupId && a.collect == b.collect;
}

}  // namespace

ChangeAuthor ChangeAuthor::ofProcess()
{
    // Filled at the first call, so an application name set after that is not seen here.
    static const ChangeAuthor kProcess{accountName(),
                                       os::computerName().value_or(QStringLiteral("NoName")),
                                       programName(), QString()};
    return kProcess;
}

RecordChange RecordChange::ofExplanation(qint32 id,
                                         std::optional<Explanation> before,
                                         std::optional<Explanation> after)
{
    RecordChange change;
    change.kind = RecordKind::Explanation;
    change.id = id;
    change.explanationBefore = std::move(before);
    change.explanationAfter = std::move(after);
    return change;
}

RecordChange RecordChange::ofGroup(qint32 id,
                                   std::optional<ExplanationGroup> before,
                                   std::optional<ExplanationGroup> after)
{
    RecordChange change;
    change.kind = RecordKind::Group;
    change.id = id;
    change.groupBefore = std::move(before);
    change.groupAfter = std::move(after);
    return change;
}

bool RecordChange::changesNothing() const
{
    if (kind == RecordKind::Group)
        return groupBefore && groupAfter && groupBefore->name == groupAfter->name;
    // A missing side is an add or a delete, which always changes something.
    return explanationBefore && explanationAfter &&
           sameExplanation(*explanationBefore, *explanationAfter);
}

}  // namespace nivlo::ledger::storage
