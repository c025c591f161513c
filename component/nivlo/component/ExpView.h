#pragma once

#include "nivlo/automation/MemberTable.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/ReturnCollection.h"

#include <QString>

namespace nivlo::component {

// The component's public class, registered as "Nivlo.ExpView": a host opens
// the explanation library with LoadNivlo (the chosen text) or NivloLookUp
// (the return object with the whole record), and asks NivloIsCollect for
// the collect flag of the explanation last chosen through LoadNivlo. Callable
// early-bound through these members and late-bound by name.
class ExpView : public automation::Dispatchable<ExpView>
{
public:
    QString LoadNivlo();
    framework::ReturnCollectionPtr NivloLookUp();
    bool NivloIsCollect();

    static const automation::MemberTable<ExpView> &members();
};

// Registers the component's class (ExpView) in the registry.
void registerComponentClasses(automation::Registry &registry);

}  // namespace nivlo::component
