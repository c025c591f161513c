#pragma once

#include <QString>

#include <vector>

namespace nivlo::ledger {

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

const std::vector<StandardGroup> &standardLibrary();

}  // namespace nivlo::ledger
