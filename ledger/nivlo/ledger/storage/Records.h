// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/HostExport.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace nivlo::ledger::storage {

// One explanation of the library: a standard memo text with its code, filed
// under a group; collect 1 keeps it out of the multi-column ledger summary.
//
// The version is advanced by every write of the explanation. A list gives it;
// a change or delete that names the version its caller saw is refused when
// the explanation has changed since; 0 names none and changes what is there.
struct NIVLO_HOST_EXPORT Explanation
{
    qint32 id = 0;
    QString code;
    QString text;
    qint32 groupId = 0;
    qint16 collect = 0;
    qint64 version = 0;
};

// A group of explanations, with a version as an explanation's.
struct NIVLO_HOST_EXPORT ExplanationGroup
{
    qint32 id = 0;
    QString name;
    qint64 version = 0;
};

// The fields an explanation list can be ordered by.
enum class ExplanationField { Id, Code, Text, GroupId, Collect };

struct NIVLO_HOST_EXPORT SortKey
{
    ExplanationField field;
    bool descending = false;
};

// Which explanations to list and in which order; rows that tie on every key
// come in id order, so a listing is always the same.
struct NIVLO_HOST_EXPORT ExplanationQuery
{
    std::optional<qint32> groupId;
    std::vector<SortKey> order;
};

// How often, and when last, one user picked an explanation.
struct NIVLO_HOST_EXPORT ExplanationPick
{
    qint32 explanationId = 0;
    qint32 count = 0;
    qint64 lastPickedMSecs = 0;  // milliseconds since the epoch
};

// The ledger's current accounting year and period.
struct NIVLO_HOST_EXPORT SystemProfile
{
    qint32 year = 0;
    qint32 period = 0;
};

// Which process on which machine holds a claim. Two processes of one boot of
// one machine (one running kernel, whatever their PID namespaces) share its
// locks and its monotonic clock; the machine id and the process id are kept
// for an administrator, since neither tells whether the process lives.
struct NIVLO_HOST_EXPORT ProcessIdentity
{
    QString host;  // id of the machine; cloned machines may share it
    QString boot;  // id of the machine's current boot, empty where unknown
    qint64 pid = 0;
};

// A request of one login to hold a function of the ledger.
struct NIVLO_HOST_EXPORT TaskClaimRequest
{
    QString functionCode;
    QString user;
    QString computer;
    QString loginId;
    ProcessIdentity owner;
    qint32 year = 0;
    qint32 period = 0;
    qint32 leaseSeconds = 0;
};

// What a granted claim is known by, and the proof that a write made under it
// carries: the claim's id, the login that holds it and the generation it was
// granted in. Every grant takes a new generation of the library, so a claim
// that was taken over, cleared or lost never matches again. A claim id of 0
// is a refused claim.
struct NIVLO_HOST_EXPORT ClaimFence
{
    qint32 claimId = 0;
    QString loginId;
    qint64 generation = 0;

    bool granted() const { return claimId > 0; }
};

// A claim held in the library, as listed for an administrator.
struct NIVLO_HOST_EXPORT TaskClaim
{
    qint32 id = 0;
    QString functionCode;
    QString user;
    QString computer;
    QDateTime since;
    qint32 year = 0;
    qint32 period = 0;
};

}  // namespace nivlo::ledger::storage
