// SPDX-License-Identifier: Apache-2.0
#include "nivlo/framework/ReturnCollection.h"

namespace nivlo::framework {

using automation::MemberTable;

// Lets late-bound callers read and write the same three fields that the direct accessors use,
// converting where the stored type is narrower than a Variant: Returned goes through toBool, while
// ReturnValue is kept as given.
const MemberTable<ReturnCollection> &ReturnCollection::members()
{
    using Self = ReturnCollection;
    static const auto kTable =
        MemberTable<Self>()
            .property(
                QStringLiteral("Returned"), [](Self &self) { return Variant(self.m_returned); },
                [](Self &self, const Variant &value) { self.m_returned = value.toBool(); })
            .property(
                QStringLiteral("ReturnValue"), [](Self &self) { return self.m_returnValue; },
                [](Self &self, const Variant &value) { self.m_returnValue = value; })
            .property(
                QStringLiteral("ReturnObject"),
                [](Self &self) {
                    // A null pointer is handed out as an empty Variant rather than as an object
                    // that is null.
                    return self.m_returnObject ? Variant(self.m_returnObject) : Variant();
                },
                [](Self &self, const Variant &value) {
                    // Assigning anything but an object clears the stored one instead of raising an
                    // error.
                    self.m_returnObject = value.isObject() ? value.toObject() : nullptr;
                });
    return kTable;
}

}  // namespace nivlo::framework
