// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/Error.h"
#include "nivlo/automation/Variant.h"
#include "nivlo/ledger/storage/Storage.h"

#include <QString>

namespace nivlo::ledger::service {

// The library that a call's property string names in its "Library" entry
// (the default library where there is none).
storage::StoragePtr libraryFor(const automation::Variant &propertyString);

// The author of a write made through the service from that dialog, as the
// history records it: the user that the property string names (else that of
// the login published for this process, else this process's account), this
// computer, and the command of the published login (else the program's name).
storage::ChangeAuthor authorOf(const automation::Variant &propertyString, const QString &dialog);

// A whole-number field of a record handed to the service: 0 where it is
// absent, empty or null.
qint32 optionalInteger(const automation::Variant &value);
// A text field of a record: empty where it is absent or null.
QString optionalText(const automation::Variant &value);

// The field of a record handed to the service (a RecordFields, or any object
// with a late-bound Value member); empty where it is absent.
automation::Variant recordField(const automation::Variant &record, const QString &key);

}  // namespace nivlo::ledger::service
