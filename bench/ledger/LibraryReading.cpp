// SPDX-License-Identifier: Apache-2.0
#include "bench/ledger/LibraryReading.h"

#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/Recordset.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace nivlo::bench {

using namespace nivlo::automation;

double medianMs(int runs, const std::function<void()> &step)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        step();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

qint64 listAndWalk(const QString &props)
{
    const auto recordset =
        createObject(framework::HostNames::kExpInfo)
            ->call(QStringLiteral("GetList"),
                   {props, Variant::missing(), QStringLiteral("FGroupID,FNumber")})
            .toObjectOf<framework::Recordset>();
    qint64 checksum = 0;
    for (; !recordset->isEOF(); recordset->MoveNext()) {
        checksum += recordset->fieldValue(0).toInt32() + recordset->fieldValue(3).toInt32() +
                    recordset->fieldValue(4).toInt16();
        checksum += recordset->fieldValue(1).toString().size();
        checksum += recordset->fieldValue(2).toString().size();
    }
    return checksum;
}

}  // namespace nivlo::bench
