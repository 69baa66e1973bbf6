#pragma once
// The script AsyncOperation of a native operation: made without a script
// constructor, holding the caller's reference on the operation.
#include "ScriptAPI/Core/YieldInstructions.h"

class AsyncOperation;

// Null for a null operation, or (the reference dropped) when no wrapper can be made.
Ref<DivivUvozev::AsyncOperation> WrapAsyncOperation(::AsyncOperation* operation);
