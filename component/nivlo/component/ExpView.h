// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ComponentExport.h"
#include "nivlo/automation/MemberTable.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/ReturnCollection.h"

#include <QString>

namespace nivlo::component {

// The component's public class, registered as "Nivlo.ExpView": the
// explanation library window a ledger client opens to pick an explanation,
// in which the user also maintains explanations and groups. Callable
// early-bound through these members and late-bound by name.
//
// Every member runs on the thread of the QApplication, which must exist. The
// window reads and writes the library only through the host's services,
// created by their registered names (framework::HostNames, docs/embedding.md);
// a failure of a service while the window is open is reported through
// framework::ErrorReporter, never raised to the caller.
class NIVLO_COMPONENT_EXPORT ExpView : public automation::Dispatchable<ExpView>
{
public:
    // Opens the library window, application-modal over the active window,
    // and returns when the user closes it: the text of the explanation the
    // user confirmed (OK, Enter, a double-click), or "" when the user
    // cancelled or closed the window and when the library could not be read
    // as it opened (the error was reported first). A confirmed pick sets the collect flag of
    // NivloIsCollect and is recorded in the host's pick history. The window's
    // own event loop runs meanwhile. Raises automation::Error 16391 (source
    // "gvch.PickExpText") when the window is open already, as when a timer
    // of the client calls in while it shows; that window stays as it is.
    QString LoadNivlo();
    // The same window; returns its return object: Returned (confirmed or
    // not), ReturnValue (the text) and ReturnObject (the confirmed row as the
    // host's list gave it). Leaves the collect flag as it is. Raises 16391
    // (source "gvch.PickExpObject") as LoadNivlo does.
    framework::ReturnCollectionPtr NivloLookUp();
    // The collect flag (FIsCollect) of the explanation last confirmed through
    // LoadNivlo or taken by an ExplanationCompleter, in any ExpView of the
    // process: one flag per process, false before the first pick. A cancel
    // leaves it as it was. Raises nothing.
    bool NivloIsCollect();

    // What the window's search box holds when LoadNivlo or NivloLookUp opens
    // it, so that it opens on what the user typed in the client's own cell.
    // Kept by this object until set again; empty unless set.
    const QString &InitialQuery() const { return m_initialQuery; }
    void setInitialQuery(const QString &query) { m_initialQuery = query; }

    static const automation::MemberTable<ExpView> &members();

private:
    QString m_initialQuery;
};

// Registers the component's classes in the registry: ExpView as
// "Nivlo.ExpView" and the late-bound ExplanationCompleter as
// "Nivlo.ExplanationCompleter" (Attach(editor), Attach(), Reload,
// AcceptedID, AcceptedText; Attach of a widget that is no line edit raises
// automation::ErrorCode::TypeMismatch). Replaces what was registered under
// those names. Call it once, on the user-interface thread, before the first
// createObject of either name.
NIVLO_COMPONENT_EXPORT void registerComponentClasses(automation::Registry &registry);

}  // namespace nivlo::component
