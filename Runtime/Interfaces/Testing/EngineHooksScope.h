#pragma once
#include "Runtime/Base/Testing/HooksScope.h"
#include "Runtime/Interfaces/EngineHooks.h"

// A test's own entries of the engine modules' table, for its length.
using EngineHooksScope = HooksScope<EngineHooks, &GetEngineHooks>;
