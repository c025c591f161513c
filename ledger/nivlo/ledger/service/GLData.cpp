// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/service/GLData.h"

#include "nivlo/framework/HostNames.h"
#include "nivlo/ledger/props/PropertyStore.h"
#include "nivlo/ledger/service/ServiceCall.h"

namespace nivlo::ledger::service {

using automation::Args;
using automation::Variant;

namespace {

// The system profile members; each call reads the library afresh, so that a
// period closed by another user is seen at once.
class SystemProfileObject : public automation::Dispatchable<SystemProfileObject>
{
public:
    explicit SystemProfileObject(storage::StoragePtr library) : m_library(std::move(library)) {}

    static const automation::MemberTable<SystemProfileObject> &members()
    {
        // Built once, on first use, and shared by all instances. The lambdas therefore capture
        // nothing that belongs to one object and reach the library through self.
        static const auto kTable =
            automation::MemberTable<SystemProfileObject>()
                .method(QStringLiteral("GLGetCurrentYear"), 0, 0,
                        [](SystemProfileObject &self, Args &) {
                            return automation::asMember(
                                QStringLiteral("SystemProfile.GLGetCurrentYear"),
                                [&] { return Variant(self.m_library->systemProfile().year); });
                        })
                .method(QStringLiteral("GLGetCurrentPeriod"), 0, 0,
                        [](SystemProfileObject &self, Args &) {
                            return automation::asMember(
                                QStringLiteral("SystemProfile.GLGetCurrentPeriod"),
                                [&] { return Variant(self.m_library->systemProfile().period); });
                        });
        return kTable;
    }

private:
    storage::StoragePtr m_library;
};

}  // namespace

const storage::StoragePtr &GLData::library()
{
    // Looked up on first use and then kept. If libraryFor throws, m_library stays empty and the
    // next call tries again. The caller gets a reference to the member itself, which Refresh
    // empties, so one that needs the library for longer must copy the pointer.
    if (!m_library)
        m_library = libraryFor(
            props::PropertyStore::instance().own(framework::HostNames::kPropsStringProperty));
    return m_library;
}

const automation::MemberTable<GLData> &GLData::members()
{
    static const auto kTable =
        automation::MemberTable<GLData>()
            .getter(QStringLiteral("SystemProfile"),
                    [](GLData &self) {
                        return automation::asMember(QStringLiteral("GLData.SystemProfile"), [&] {
                            // Each read of SystemProfile makes a new object with its own copy of
                            // the library pointer. An object obtained before Refresh goes on
                            // reading the earlier library; a host has to fetch SystemProfile again
                            // to follow the new one.
                            return Variant(std::make_shared<SystemProfileObject>(self.library()));
                        });
                    })
            .method(QStringLiteral("Refresh"), 0, 0, [](GLData &self, Args &) {
                // This only drops the pointer. The property string is read again at the next call
                // of library(), not here.
                self.Refresh();
                return Variant();
            });
    return kTable;
}

}  // namespace nivlo::ledger::service
