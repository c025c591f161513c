// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"
#include "nivlo/automation/Error.h"
#include "nivlo/automation/MemberTable.h"

namespace nivlo::automation {

// An Error handed to a host component inside a Variant, as error reporters
// receive the current error: Number, Description, Source, HelpFile, HelpContext.
class NIVLO_PLATFORM_EXPORT ErrorObject : public Dispatchable<ErrorObject>
{
public:
    explicit ErrorObject(Error error) : m_error(std::move(error)) {}
    const Error &error() const { return m_error; }

    static const MemberTable<ErrorObject> &members();

private:
    Error m_error;
};

NIVLO_PLATFORM_EXPORT Variant errorToVariant(const Error &error);
// The Error inside a variant that holds an ErrorObject, or one read from any
// object through its five members.
NIVLO_PLATFORM_EXPORT Error errorFromVariant(const Variant &value);

}  // namespace nivlo::automation
