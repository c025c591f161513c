// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/Variant.h"

#include <QString>

// Keys of the library trees' nodes: "K" followed by a group id for a group
// node, "C" followed by an explanation id for an explanation node. The first
// character tells the kind, the rest is the id.
namespace nivlo::dialogs::NodeKeys {

QString groupKey(const automation::Variant &groupId);
QString explanationKey(const automation::Variant &explanationId);
bool isGroupKey(const QString &key);
// The numeric value of the key after its first character, rounded to a
// 32-bit integer (Overflow beyond it).
qint32 idOfKey(const QString &key);

}  // namespace nivlo::dialogs::NodeKeys
