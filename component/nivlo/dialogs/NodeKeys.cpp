// SPDX-License-Identifier: Apache-2.0
#include "nivlo/dialogs/NodeKeys.h"

namespace nivlo::dialogs::NodeKeys {

using automation::Variant;

// Builds and reads the tree's node keys: explanation 12 gives "C12", and idOfKey drops the first
// character and converts the rest to 12, without checking the kind.
QString groupKey(const Variant &groupId)
{
    return QLatin1Char('K') + QString::number(groupId.toInt32());
}

QString explanationKey(const Variant &explanationId)
{
    return QLatin1Char('C') + QString::number(explanationId.toInt32());
}

bool isGroupKey(const QString &key)
{
    return key.startsWith(QLatin1Char('K'));
}

qint32 idOfKey(const QString &key)
{
    return Variant(Variant::numericValue(key.mid(1))).toInt32();
}

}  // namespace nivlo::dialogs::NodeKeys
