// SPDX-License-Identifier: Apache-2.0
#include "nivlo/login/MMTS.h"

#include "nivlo/login/ModuleState.h"
#include "nivlo/framework/HostNames.h"

namespace nivlo::login::MMTS {

// Keeps the one shared module state, built at the first moduleState() call; Unload assigns a fresh
// state over it, so references to the state stay valid.
ModuleState::ModuleState()
    : langInfo(framework::HostNames::kLangInfo)
    , fontLoader(framework::HostNames::kFontLoader)
    , helpTool(framework::HostNames::kHelpTool)
{}

ModuleState &moduleState()
{
    static ModuleState state;
    return state;
}

void Unload()
{
    moduleState() = ModuleState();
}

}  // namespace nivlo::login::MMTS
