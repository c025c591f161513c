// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/Object.h"
#include "nivlo/automation/Registry.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

namespace nivlo::fuzzing {

// A host component for fuzz targets, cheaper than the recording fakes of
// the tests: members answer through handlers (names as the component spells
// them), property writes are accepted and anything else returns empty.
class FuzzObject : public automation::Object
{
public:
    using Handler = std::function<automation::Variant(automation::Args &)>;

    std::map<QString, Handler> handlers;

    automation::Variant invoke(const QString &member,
                               automation::CallKind kind,
                               automation::Args &args) override
    {
        if (kind == automation::CallKind::PropertyPut)
            return {};
        const auto found = handlers.find(member);
        return found == handlers.end() ? automation::Variant() : found->second(args);
    }
};

// Registers one FuzzObject under a name for the life of the fuzzer.
class FuzzComponent
{
public:
    explicit FuzzComponent(const QString &progId)
        : m_object(std::make_shared<FuzzObject>())
        , m_registration(progId, [object = m_object] { return object; })
    {}

    FuzzObject &object() { return *m_object; }

private:
    std::shared_ptr<FuzzObject> m_object;
    automation::ScopedRegistration m_registration;
};

// Stops the run with a message that names the broken invariant; libFuzzer
// keeps the input that did it.
[[noreturn]] inline void invariantBroken(const char *what)
{
    fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

#define NIVLO_FUZZ_CHECK(condition) \
    ((condition) ? void(0) : ::nivlo::fuzzing::invariantBroken(#condition))

}  // namespace nivlo::fuzzing
