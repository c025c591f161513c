// SPDX-License-Identifier: Apache-2.0
#include "MemoryLibrary.h"

#include "nivlo/automation/Error.h"

#include <QDateTime>

#include <algorithm>

namespace ownhost {

namespace {

// Keeps groups, explanations, picks and claims in ordered maps and turns down a change that breaks
// its rules by throwing through refuse() before anything is written. Groups, explanations and
// claims draw their ids from the one counter m_lastId, so no two of them share a number. Changes
// and removals first pass existingGroup or existingExplanation, which check presence and version;
// the content of an explanation also passes checkExplanation.
[[noreturn]] void refuse(qint32 number, const QString &description)
{
    throw nivlo::automation::Error(number, QStringLiteral("MemoryLibrary"), description);
}

// Without a seen version nothing is compared and the change goes ahead. With a stored version of
// 3, a caller who saw 2 is refused.
template<class Record>
void checkVersion(const Record &record, std::optional<qint32> seenVersion)
{
    if (seenVersion && *seenVersion != record.version)
        refuse(OwnError::kChangedMeanwhile,
               QStringLiteral("Someone else changed it meanwhile; nothing was saved."));
}

}  // namespace

qint32 MemoryLibrary::addGroup(const QString &name)
{
    if (name.trimmed().isEmpty())
        refuse(OwnError::kGroupNameEmpty, QStringLiteral("A group needs a name."));
    const qint32 id = ++m_lastId;
    m_groups[id] = {id, name.trimmed()};
    return id;
}

void MemoryLibrary::renameGroup(qint32 id, const QString &name, std::optional<qint32> seenVersion)
{
    if (name.trimmed().isEmpty())
        refuse(OwnError::kGroupNameEmpty, QStringLiteral("A group needs a name."));
    Group &group = existingGroup(id, seenVersion);
    group.name = name.trimmed();
    // Makes the version other callers hold stale: after 1 has become 2, a rename that still names
    // 1 is refused.
    ++group.version;
}

void MemoryLibrary::removeGroup(qint32 id, std::optional<qint32> seenVersion)
{
    // Called for its checks alone; the group it returns is not needed.
    existingGroup(id, seenVersion);
    // A group in use stays, so that the groupId of each stored explanation keeps pointing at an
    // existing group.
    for (const auto &[explanationId, explanation] : m_explanations) {
        if (explanation.groupId == id)
            refuse(OwnError::kGroupNotEmpty, QStringLiteral("The group still holds explanations."));
    }
    m_groups.erase(id);
}

qint32 MemoryLibrary::addExplanation(const Explanation &explanation)
{
    checkExplanation(explanation);
    Explanation added = explanation;
    added.id = ++m_lastId;
    added.version = 1;
    m_explanations[added.id] = added;
    return added.id;
}

void MemoryLibrary::changeExplanation(const Explanation &explanation,
                                      std::optional<qint32> seenVersion)
{
    Explanation &stored = existingExplanation(explanation.id, seenVersion);
    checkExplanation(explanation);
    // Worked out before the copy below, which overwrites the stored version with whatever the
    // caller's record holds.
    const qint32 version = stored.version + 1;
    stored = explanation;
    stored.version = version;
}

void MemoryLibrary::removeExplanation(qint32 id, std::optional<qint32> seenVersion)
{
    existingExplanation(id, seenVersion);
    m_explanations.erase(id);
    // Picks go with the explanation for all users, so picksOf does not name one that is gone.
    for (auto &[user, picks] : m_picks)
        picks.erase(id);
}

std::vector<Explanation> MemoryLibrary::explanationsInOrder() const
{
    std::vector<Explanation> ordered;
    for (const auto &[id, explanation] : m_explanations)
        ordered.push_back(explanation);
    // Codes compare as text, so within a group "10" comes before "9".
    std::ranges::sort(ordered, [](const Explanation &a, const Explanation &b) {
        return std::tie(a.groupId, a.code, a.id) < std::tie(b.groupId, b.code, b.id);
    });
    return ordered;
}

// The match is exact, including case. At most one explanation can match, since checkExplanation
// refuses a code already taken.
std::optional<Explanation> MemoryLibrary::explanationCoded(const QString &code) const
{
    for (const auto &[id, explanation] : m_explanations) {
        if (explanation.code == code)
            return explanation;
    }
    return std::nullopt;
}

// An id that is not in the library is ignored without an error. If the last stamp was 1000 and the
// clock still reads 1000, or less after being set back, the new stamp is 1001, which keeps the
// order in picksOf right.
void MemoryLibrary::recordPick(const QString &user, qint32 explanationId)
{
    if (!m_explanations.contains(explanationId))
        return;
    // Each pick later than the one before, also within one millisecond.
    m_lastPickMSecs = std::max(m_lastPickMSecs + 1, QDateTime::currentMSecsSinceEpoch());
    // Creates the entry on the first pick with a count of 0, which then becomes 1.
    Pick &pick = m_picks[user][explanationId];
    pick.explanationId = explanationId;
    ++pick.count;
    pick.lastPickedMSecs = m_lastPickMSecs;
}

std::vector<Pick> MemoryLibrary::picksOf(const QString &user) const
{
    std::vector<Pick> picks;
    // Looked up with find, so asking for a user without picks adds no entry and gives an empty
    // result.
    if (const auto found = m_picks.find(user); found != m_picks.end()) {
        for (const auto &[id, pick] : found->second)
            picks.push_back(pick);
    }
    std::ranges::sort(picks, std::greater{}, &Pick::lastPickedMSecs);
    return picks;
}

qint32 MemoryLibrary::claim(const QString &function, const QString &login)
{
    // A single claim of another login is enough to refuse; the same login may hold several at
    // once. Handles start above 0, so 0 is free to mean refusal.
    for (const auto &[handle, claim] : m_claims) {
        if (claim.login != login)
            return 0;
    }
    const qint32 handle = ++m_lastId;
    m_claims[handle] = {function, login};
    return handle;
}

// A second commit of the same handle gives false, as the first one erased it.
bool MemoryLibrary::commit(qint32 handle)
{
    return m_claims.erase(handle) > 0;
}

std::map<qint32, QString> MemoryLibrary::claims() const
{
    std::map<qint32, QString> functions;
    for (const auto &[handle, claim] : m_claims)
        functions[handle] = claim.function;
    return functions;
}

void MemoryLibrary::checkExplanation(const Explanation &explanation) const
{
    if (explanation.code.trimmed().isEmpty())
        refuse(OwnError::kCodeEmpty, QStringLiteral("An explanation needs a code."));
    if (explanation.text.trimmed().isEmpty())
        refuse(OwnError::kTextEmpty, QStringLiteral("An explanation needs a text."));
    if (!m_groups.contains(explanation.groupId))
        refuse(OwnError::kNoSuchGroup, QStringLiteral("The group is not there (any more)."));
    for (const auto &[id, other] : m_explanations) {
        // The explanation's own entry is skipped, so a change may keep its code.
        if (id != explanation.id && other.code == explanation.code)
            refuse(OwnError::kCodeTaken,
                   QStringLiteral("The code %1 is taken by “%2”.").arg(other.code, other.text));
    }
}

// Throws instead of returning when the group is absent or the version differs. The reference
// points into the map and holds until that group is erased.
Group &MemoryLibrary::existingGroup(qint32 id, std::optional<qint32> seenVersion)
{
    const auto found = m_groups.find(id);
    if (found == m_groups.end())
        refuse(OwnError::kGone, QStringLiteral("The group is gone."));
    checkVersion(found->second, seenVersion);
    return found->second;
}

Explanation &MemoryLibrary::existingExplanation(qint32 id, std::optional<qint32> seenVersion)
{
    const auto found = m_explanations.find(id);
    if (found == m_explanations.end())
        refuse(OwnError::kGone, QStringLiteral("The explanation is gone."));
    checkVersion(found->second, seenVersion);
    return found->second;
}

}  // namespace ownhost
