#pragma once
// The internal-call slots of this module, one list per script-side file,
// and the start-up self-test over all of them.
#include <string>
#include <vector>
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
InternalCallList ObjectInternalCalls();
InternalCallList ComponentInternalCalls();
InternalCallList GameObjectInternalCalls();
InternalCallList TransformInternalCalls();
// Registered by the UI bindings and checked with the UI module's calls.
InternalCallList RectTransformInternalCalls();
InternalCallList TextGeneratorInternalCalls();
InternalCallList BehaviourInternalCalls();
InternalCallList MonoBehaviourInternalCalls();
InternalCallList YieldInstructionInternalCalls();
InternalCallList ScriptableObjectInternalCalls();
InternalCallList ResourcesInternalCalls();
InternalCallList LayerMaskInternalCalls();
InternalCallList DebugInternalCalls();
InternalCallList TimeInternalCalls();
InternalCallList FontInternalCalls();
InternalCallList PlayerPrefsInternalCalls();
InternalCallList DisplayInternalCalls();
InternalCallList WWWInternalCalls();
// Registered by the network bindings.
InternalCallList BitStreamInternalCalls();
InternalCallList ApplicationInternalCalls();

// Resolves every slot of the module and checks its signature; one message
// naming the call for each that fails.
std::vector<std::string> CheckCoreInternalCalls();
} // namespace DivivUvozev
