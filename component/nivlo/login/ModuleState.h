// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/automation/HeldObject.h"
#include "nivlo/framework/RecordFields.h"

#include <QString>

#include <memory>

// The state of module MMTS that lives while the component is loaded, shared
// by its translation, font and help operations.
namespace nivlo::login::MMTS {

struct ModuleState
{
    ModuleState();

    // Translation.
    automation::HeldObject langInfo;
    automation::ObjectPtr resLoader;  // held only once configured
    std::shared_ptr<framework::RecordFields> translationCache;

    // Fonts and help.
    QString fontLanguage;  // empty until a login language is known
    automation::HeldObject fontLoader;
    automation::HeldObject helpTool;
};

ModuleState &moduleState();

}  // namespace nivlo::login::MMTS
