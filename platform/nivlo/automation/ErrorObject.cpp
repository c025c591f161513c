// SPDX-License-Identifier: Apache-2.0
#include "nivlo/automation/ErrorObject.h"

namespace nivlo::automation {

// Built once and shared by all ErrorObjects. It holds only getters: assigning to a member raises
// MemberNotFound (438), while calling one as a method without arguments reads it.
const MemberTable<ErrorObject> &ErrorObject::members()
{
    static const auto kTable =
        MemberTable<ErrorObject>()
            .getter(QStringLiteral("Number"),
                    [](ErrorObject &e) { return Variant(e.m_error.number()); })
            .getter(QStringLiteral("Description"),
                    [](ErrorObject &e) { return Variant(e.m_error.description()); })
            .getter(QStringLiteral("Source"),
                    [](ErrorObject &e) { return Variant(e.m_error.source()); })
            .getter(QStringLiteral("HelpFile"),
                    [](ErrorObject &e) { return Variant(e.m_error.helpFile()); })
            .getter(QStringLiteral("HelpContext"),
                    [](ErrorObject &e) { return Variant(e.m_error.helpContext()); });
    return kTable;
}

// The object holds its own copy, so a later change of the thread's current error does not reach
// it.
Variant errorToVariant(const Error &error)
{
    return Variant(std::make_shared<ErrorObject>(error));
}

Error errorFromVariant(const Variant &value)
{
    const ObjectPtr object = value.toObject();
    // An ErrorObject gives its Error back whole; another object is asked for each member by name,
    // and an error raised by such a read goes to the caller.
    if (const auto held = std::dynamic_pointer_cast<ErrorObject>(object))
        return held->error();
    return Error(object->get(QStringLiteral("Number")).toInt32(),
                 object->get(QStringLiteral("Source")).toString(),
                 object->get(QStringLiteral("Description")).toString(),
                 object->get(QStringLiteral("HelpFile")).toString(),
                 object->get(QStringLiteral("HelpContext")).toInt32());
}

}  // namespace nivlo::automation
