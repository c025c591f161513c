// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/storage/Records.h"

#include <QString>

#include <functional>
#include <vector>

namespace nivlo::ledger::storage {

// The common voucher explanations that a new library starts with, by group.
struct StandardGroup
{
    struct Entry
    {
        QString code;
        QString text;
    };
    QString name;
    std::vector<Entry> entries;
};

// The standard explanations in the language of a login's code ("CHS", "CHT"
// or "EN", any case); any other code, or none, gives simplified Chinese.
const std::vector<StandardGroup> &standardLibrary(const QString &languageCode);

// Fills a new library through a back end's own statements: every standard
// group of the language (addGroup returns its id) and its explanations.
void fillStandardLibrary(
    const QString &languageCode,
    const std::function<qint64(const QString &name)> &addGroup,
    const std::function<void(const StandardGroup::Entry &entry, qint64 groupId)> &addExplanation);

// The system profile of a new library: this year and month.
SystemProfile startingProfile();

}  // namespace nivlo::ledger::storage
