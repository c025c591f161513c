// SPDX-License-Identifier: Apache-2.0
#include "nivlo/automation/Object.h"

#include "nivlo/automation/Error.h"

namespace nivlo::automation {

// Routes late-bound calls, property reads and property writes into the object's single invoke(),
// and supplies the raising and argument-checking helpers that an invoke() can use.
Variant Object::call(const QString &method, Args args)
{
    return invoke(method, CallKind::Method, args);
}

Variant Object::get(const QString &property, Args args)
{
    return invoke(property, CallKind::PropertyGet, args);
}

void Object::put(const QString &property, Variant value)
{
    Args args{Arg(std::move(value))};
    invoke(property, CallKind::PropertyPut, args);
}

void raiseMemberNotFound(const QString &member)
{
    throw Error(ErrorCode::MemberNotFound, member,
                QStringLiteral("Object doesn't support this property or method: %1").arg(member));
}

void checkArgCount(const Args &args, std::size_t min, std::size_t max, const QString &member)
{
    // Both bounds are inclusive: min 1 and max 2 let one or two arguments pass.
    if (args.size() < min || args.size() > max)
        throw Error(
            ErrorCode::WrongArgumentCount, member,
            QStringLiteral("Wrong number of arguments (%1) for %2").arg(args.size()).arg(member));
}

const Variant &argAt(const Args &args, std::size_t index)
{
    // Static because the result is a reference that must outlive this call. With two arguments,
    // index 1 gives the second one's value and index 2 gives this marker.
    static const Variant kMissing = Variant::missing();
    return index < args.size() ? args[index].value() : kMissing;
}

}  // namespace nivlo::automation
