// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace ownhost {

struct Group
{
    qint32 id = 0;
    QString name;
    qint32 version = 1;
};

struct Explanation
{
    qint32 id = 0;
    QString code;
    QString text;
    qint32 groupId = 0;
    bool collect = false;
    qint32 version = 1;
};

struct Pick
{
    qint32 explanationId = 0;
    qint32 count = 0;
    qint64 lastPickedMSecs = 0;
};

// The client's own numbers for what its library refuses; the component shows
// the description and relies on none of them.
namespace OwnError {
inline constexpr qint32 kCodeEmpty = 7001;
inline constexpr qint32 kCodeTaken = 7002;
inline constexpr qint32 kTextEmpty = 7003;
inline constexpr qint32 kNoSuchGroup = 7004;
inline constexpr qint32 kGone = 7005;
inline constexpr qint32 kChangedMeanwhile = 7006;
inline constexpr qint32 kGroupNameEmpty = 7007;
inline constexpr qint32 kGroupNotEmpty = 7008;
inline constexpr qint32 kNotAClaim = 7009;
}  // namespace OwnError

// The client's explanation library, kept in memory: groups, explanations,
// each user's picks and the claims of its task control. Every refusal raises
// nivlo::automation::Error with an OwnError number and changes nothing.
class MemoryLibrary
{
public:
    qint32 addGroup(const QString &name);
    // seenVersion: the version the caller saw, where it names one.
    void renameGroup(qint32 id, const QString &name, std::optional<qint32> seenVersion);
    void removeGroup(qint32 id, std::optional<qint32> seenVersion);

    // The new explanation's id; the id and version given are not used.
    qint32 addExplanation(const Explanation &explanation);
    void changeExplanation(const Explanation &explanation, std::optional<qint32> seenVersion);
    void removeExplanation(qint32 id, std::optional<qint32> seenVersion);

    const std::map<qint32, Group> &groups() const { return m_groups; }
    // By group, then by code: the order in which the library window shows them.
    std::vector<Explanation> explanationsInOrder() const;
    std::optional<Explanation> explanationCoded(const QString &code) const;

    void recordPick(const QString &user, qint32 explanationId);
    // The user's picks, the most recent first.
    std::vector<Pick> picksOf(const QString &user) const;

    // Claims a task for a login: the handle, or 0 while another login holds
    // any task (every task of the library conflicts with every other).
    qint32 claim(const QString &function, const QString &login);
    // Ends the claim; false when there is no such claim.
    bool commit(qint32 handle);
    // Each claim's function by its handle.
    std::map<qint32, QString> claims() const;

private:
    struct Claim
    {
        QString function;
        QString login;
    };

    void checkExplanation(const Explanation &explanation) const;
    Group &existingGroup(qint32 id, std::optional<qint32> seenVersion);
    Explanation &existingExplanation(qint32 id, std::optional<qint32> seenVersion);

    std::map<qint32, Group> m_groups;
    std::map<qint32, Explanation> m_explanations;
    std::map<QString, std::map<qint32, Pick>> m_picks;
    std::map<qint32, Claim> m_claims;
    qint32 m_lastId = 0;
    qint64 m_lastPickMSecs = 0;
};

}  // namespace ownhost
