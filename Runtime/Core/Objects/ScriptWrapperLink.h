#pragma once
// The link between an engine object and its script-side wrapper. The script
// bridge fills the base hooks' scriptWrapper entry; with none installed an
// object never caches a wrapper and every wrapper query answers as for none.
#include "Runtime/Base/BaseHooks.h"

inline const ScriptWrapperHooks& GetScriptWrapperHooks() { return GetBaseHooks().scriptWrapper; }

// A wrapper whose engine object is gone counts as dead.
bool IsNativeObjectAlive(void* wrapper);
// Script-side equality: two dead or null wrappers are equal.
bool CompareBaseObjectWrappers(void* a, void* b);
