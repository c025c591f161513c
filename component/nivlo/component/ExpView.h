#pragma once

#include "nivlo/ComponentExport.h"
#include "nivlo/automation/MemberTable.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/ReturnCollection.h"

#include <QString>

namespace nivlo::component {

// The component's public class, registered as "Nivlo.ExpView": a host opens
// the explanation library with LoadNivlo (the chosen text) or NivloLookUp
// (the return object with the whole record), and asks NivloIsCollect for
// the collect flag of the explanation last chosen through LoadNivlo or taken
// by an ExplanationCompleter. The property InitialQuery (empty unless set)
// is what the window's search box holds when it opens, so that it opens on
// what the user had typed in the client's own cell. Callable early-bound
// through these members and late-bound by name.
class NIVLO_COMPONENT_EXPORT ExpView : public automation::Dispatchable<ExpView>
{
public:
    QString LoadNivlo();
    framework::ReturnCollectionPtr NivloLookUp();
    bool NivloIsCollect();

    const QString &InitialQuery() const { return m_initialQuery; }
    void setInitialQuery(const QString &query) { m_initialQuery = query; }

    static const automation::MemberTable<ExpView> &members();

private:
    QString m_initialQuery;
};

// Registers the component's classes in the registry: ExpView as
// "Nivlo.ExpView" and the late-bound ExplanationCompleter as
// "Nivlo.ExplanationCompleter".
NIVLO_COMPONENT_EXPORT void registerComponentClasses(automation::Registry &registry);

}  // namespace nivlo::component
