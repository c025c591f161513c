// SPDX-License-Identifier: Apache-2.0
#include "nivlo/host/SysObjects.h"

#include "nivlo/host/MNetControl.h"
#include "nivlo/automation/HeldObject.h"
#include "nivlo/framework/HostNames.h"

namespace nivlo::host::SysObjects {

namespace {
// Keeps one holder for the ledger data object, shared by all callers until Unload releases what it
// holds. The system profile is not kept but fetched from that object on each request.
automation::HeldObject &glData()
{
    static automation::HeldObject held(framework::HostNames::kGLData);
    return held;
}
}  // namespace

automation::ObjectPtr GetGLData()
{
    return glData().get();
}

automation::ObjectPtr GetSysProfile()
{
    return GetGLData()->get(QStringLiteral("SystemProfile")).toObject();
}

qint32 claimTaskInCurrentPeriod(const QString &functionCode)
{
    // Both values are read before the claim, so a failed read leaves nothing claimed. The returned
    // handle is above 0, and the caller has to commit it.
    const qint32 year = GetSysProfile()->call(QStringLiteral("GLGetCurrentYear")).toInt32();
    const qint32 period = GetSysProfile()->call(QStringLiteral("GLGetCurrentPeriod")).toInt32();
    return MNetControl::ExecFunc(0, functionCode, year, period);
}

void Unload()
{
    glData().release();
}

}  // namespace nivlo::host::SysObjects
