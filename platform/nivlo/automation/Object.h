// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"
#include "nivlo/automation/Variant.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

namespace nivlo::automation {

enum class CallKind { Method, PropertyGet, PropertyPut };

// One positional argument of a late-bound call: a value, or a reference to
// the caller's variable that the callee may write.
class NIVLO_PLATFORM_EXPORT Arg
{
public:
    Arg(Variant value) : m_value(std::move(value)) {}
    template<class T>
    requires std::is_constructible_v<Variant, T &&> Arg(T &&value)
        : m_value(Variant(std::forward<T>(value)))
    {}
    static Arg ref(Variant &variable) { return Arg(&variable); }

    const Variant &value() const { return m_ref ? *m_ref : m_value; }
    // Writes the caller's variable when passed by reference, else the callee's copy.
    void assign(Variant value) { (m_ref ? *m_ref : m_value) = std::move(value); }
    bool isByRef() const { return m_ref != nullptr; }

private:
    explicit Arg(Variant *ref) : m_ref(ref) {}
    Variant m_value;
    Variant *m_ref = nullptr;
};

using Args = std::vector<Arg>;

// A late-bound object: members are reached by name, matched without regard
// to case. Lifetime is shared ownership; an object ends with its last
// reference. Objects are not thread-safe: each is used on the thread that
// made it, the user-interface thread for every host service.
class NIVLO_PLATFORM_EXPORT Object
{
public:
    virtual ~Object() = default;

    // Runs the member: a method, or the reading or writing of a property
    // (the new value the last argument). An argument passed by reference
    // may be written back through Arg::assign. Raises MemberNotFound (438)
    // for a member the object lacks, WrongArgumentCount (450), and whatever
    // the member raises, as an Error.
    virtual Variant invoke(const QString &member, CallKind kind, Args &args) = 0;

    // invoke() as a method, a property read and a property write.
    Variant call(const QString &method, Args args = {});
    Variant get(const QString &property, Args args = {});
    void put(const QString &property, Variant value);
};

// Raises MemberNotFound (438), the member its source.
[[noreturn]] NIVLO_PLATFORM_EXPORT void raiseMemberNotFound(const QString &member);
// Raises WrongArgumentCount (450), the member its source, unless args holds
// between min and max entries.
NIVLO_PLATFORM_EXPORT void checkArgCount(const Args &args,
                                         std::size_t min,
                                         std::size_t max,
                                         const QString &member);
// The argument at index, or the omitted-argument marker when absent.
NIVLO_PLATFORM_EXPORT const Variant &argAt(const Args &args, std::size_t index);

}  // namespace nivlo::automation
