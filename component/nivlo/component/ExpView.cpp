// SPDX-License-Identifier: Apache-2.0
#include "nivlo/component/ExpView.h"

#include "nivlo/component/DialogDrivers.h"
#include "nivlo/component/ExplanationCompleterObject.h"
#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"

namespace nivlo::component {

using automation::Args;
using automation::MemberTable;
using automation::Variant;

QString ExpView::LoadNivlo()
{
    // Returns only after the window has closed; a confirmed pick has stored its collect flag by
    // then.
    return gvch::PickExpText(m_initialQuery);
}

framework::ReturnCollectionPtr ExpView::NivloLookUp()
{
    return gvch::PickExpObject(m_initialQuery);
}

// Reads the process-wide flag, which a pick in an ExplanationCompleter sets too; after NivloLookUp
// it still tells of an earlier pick.
bool ExpView::NivloIsCollect()
{
    return gvch::GetCollectFlag();
}

const MemberTable<ExpView> &ExpView::members()
{
    // Built at the first call and shared by every ExpView, so the lambdas get their object as self
    // and capture nothing.
    static const auto kTable =
        MemberTable<ExpView>()
            .method(QStringLiteral("LoadNivlo"), 0, 0,
                    [](ExpView &self, Args &) { return Variant(self.LoadNivlo()); })
            .method(QStringLiteral("NivloLookUp"), 0, 0,
                    [](ExpView &self, Args &) { return Variant(self.NivloLookUp()); })
            .method(QStringLiteral("NivloIsCollect"), 0, 0,
                    [](ExpView &self, Args &) { return Variant(self.NivloIsCollect()); })
            .property(
                QStringLiteral("InitialQuery"),
                [](ExpView &self) { return Variant(self.InitialQuery()); },
                [](ExpView &self, const Variant &query) {
                    // Only stored here; the window takes it over as it opens.
                    self.setInitialQuery(query.toString());
                });
    return kTable;
}

void registerComponentClasses(automation::Registry &registry)
{
    // The factory makes a new object each time, so each ExpView has its own InitialQuery, while
    // the collect flag is common to all.
    registry.add(framework::HostNames::kExpView, [] { return std::make_shared<ExpView>(); });
    registry.add(framework::HostNames::kExplanationCompleter,
                 [] { return std::make_shared<ExplanationCompleterObject>(); });
}

}  // namespace nivlo::component
