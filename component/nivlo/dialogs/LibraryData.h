// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ComponentExport.h"
#include "nivlo/automation/Object.h"
#include "nivlo/framework/RecordList.h"

// Reading the whole library from the host's explanation data service, with
// the login's property string, as the library window loads its lists.
namespace nivlo::dialogs::LibraryData {

// All groups, from a new group-info component.
NIVLO_COMPONENT_EXPORT framework::RecordListPtr readGroups();

// All explanations, by group id then code, from a new explanation-info
// component, which is left in expInfo for the caller to hold.
NIVLO_COMPONENT_EXPORT framework::RecordListPtr readExplanations(automation::ObjectPtr &expInfo);

// A new RecordList with one row per row of the recordset, by its direct
// members when it is a framework Recordset, else late-bound.
framework::RecordListPtr ListFromRecordset(automation::Variant &recordset);

}  // namespace nivlo::dialogs::LibraryData
