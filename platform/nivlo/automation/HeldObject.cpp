// SPDX-License-Identifier: Apache-2.0
#include "nivlo/automation/HeldObject.h"

#include "nivlo/automation/Registry.h"

namespace nivlo::automation {

// The reference is to the holder's own pointer, which release() empties; copy it to keep the
// object longer.
const ObjectPtr &HeldObject::get()
{
    if (!m_object)
        m_object = createObject(m_progId);
    return m_object;
}

}  // namespace nivlo::automation
