#pragma once
// The natives of the core script classes: one registration per bindings
// file, and the sequence that runs them all before the script runtime starts.
#include <string>
#include <vector>
#include "Runtime/Player/InternalCallArea.h"

void RegisterObjectBindings();
void RegisterComponentBindings();
void RegisterGameObjectBindings();
void RegisterTransformBindings();
void RegisterBehaviourBindings();
void RegisterMonoBehaviourBindings();
void RegisterYieldInstructionBindings();
void RegisterScriptableObjectBindings();
void RegisterResourcesBindings();
void RegisterLayerMaskBindings();
void RegisterDebugBindings();
void RegisterTimeBindings();
void RegisterPlayerPrefsBindings();
void RegisterDisplayBindings();
void RegisterApplicationBindings();

// Bindings of areas above this module (rendering, UI): their registration,
// run by RegisterAllInternalCalls after the ones here, and their self-test,
// joined to CheckAllInternalCalls. Add before the runtime starts; adding the
// same pair again does nothing. The player's process keeps them.
void AddInternalCallArea(InternalCallArea area);

// Every bindings file of this module, then the script side's self-test:
// each lookup string that does not resolve is logged as an error by name.
// Install with SetInternalCallRegistration, or call before the runtime starts.
void RegisterAllInternalCalls();
// The self-test alone; the failures, one message per call.
std::vector<std::string> CheckAllInternalCalls();
