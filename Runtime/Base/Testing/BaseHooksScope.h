#pragma once
#include "Runtime/Base/BaseHooks.h"
#include "Runtime/Base/Testing/HooksScope.h"

// A test's own entries of the lowest layers' table, for its length.
using BaseHooksScope = HooksScope<BaseHooks, &GetBaseHooks>;
