// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/PlatformExport.h"
#include "nivlo/automation/MemberTable.h"

namespace nivlo::framework {

using automation::ObjectPtr;
using automation::Variant;

// The return object of one opening of the explanation library: whether the
// user confirmed (Returned), the chosen text (ReturnValue) and the chosen row
// (ReturnObject: the RecordFields row as the host's list gave it, with
// FVoucherExpID, FNumber, FExplanation, FGroupID and FIsCollect). Before a
// confirmation, Returned is false and the others are empty.
class NIVLO_PLATFORM_EXPORT ReturnCollection : public automation::Dispatchable<ReturnCollection>
{
public:
    bool Returned() const { return m_returned; }
    void setReturned(bool returned) { m_returned = returned; }
    const Variant &ReturnValue() const { return m_returnValue; }
    void setReturnValue(Variant value) { m_returnValue = std::move(value); }
    const ObjectPtr &ReturnObject() const { return m_returnObject; }
    void setReturnObject(ObjectPtr object) { m_returnObject = std::move(object); }

    static const automation::MemberTable<ReturnCollection> &members();

private:
    bool m_returned = false;
    Variant m_returnValue;
    ObjectPtr m_returnObject;
};

using ReturnCollectionPtr = std::shared_ptr<ReturnCollection>;

}  // namespace nivlo::framework
