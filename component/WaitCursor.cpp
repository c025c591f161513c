/*
 * Ties one BeginWait and one EndWait to an object's lifetime.
 */
#include "component/WaitCursor.h"

#include "component/Publics.h"

namespace nivlo {

WaitCursor::WaitCursor()
{
    Publics::BeginWait();
}

WaitCursor::~WaitCursor()
{
    Publics::EndWait();
}

}  // namespace nivlo
