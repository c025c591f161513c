// SPDX-License-Identifier: Apache-2.0
#include "bench/ledger/LibraryReading.h"

#include "nivlo/automation/Registry.h"
#include "nivlo/framework/HostNames.h"
#include "nivlo/framework/Recordset.h"

namespace nivlo::bench {

using namespace nivlo::automation;

// Gets the list through the object registry and converts five fields of each row, so that a timing
// covers reading the values as well as the query.
qint64 listAndWalk(const QString &props)
{
    const auto recordset =
        createObject(framework::HostNames::kExpInfo)
            ->call(QStringLiteral("GetList"),
                   {props, Variant::missing(), QStringLiteral("FGroupID,FNumber")})
            .toObjectOf<framework::Recordset>();
    // Numbers are added as they are and texts by their length: a row of 7, "E1", "abc", 2, 1 adds
    // 15. An empty list gives 0.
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
