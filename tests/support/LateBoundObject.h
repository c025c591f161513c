// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/Object.h"

#include <utility>

namespace nivlo::testing {

// Another object reached only by member names: every call goes to the inner
// object, whose class stays hidden, as with a host's own component that
// offers the same members (a recordset of another host, for instance).
class LateBoundObject : public automation::Object
{
public:
    explicit LateBoundObject(automation::ObjectPtr inner) : m_inner(std::move(inner)) {}

    automation::Variant invoke(const QString &member,
                               automation::CallKind kind,
                               automation::Args &args) override
    {
        return m_inner->invoke(member, kind, args);
    }

private:
    automation::ObjectPtr m_inner;
};

}  // namespace nivlo::testing
