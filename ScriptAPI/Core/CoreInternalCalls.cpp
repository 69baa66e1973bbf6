/*
 * Joins the slot lists of the core script classes into one check.
 */
#include "ScriptAPI/Core/CoreInternalCalls.h"

namespace DivivUvozev
{
std::vector<std::string> CheckCoreInternalCalls()
{
    // A list declared in the header is checked here only when named in this call, so a new class's
    // list must be added. An empty result means that no listed slot failed.
    return CheckInternalCallLists({ObjectInternalCalls(), ComponentInternalCalls(), GameObjectInternalCalls(),
                                      TransformInternalCalls(), BehaviourInternalCalls(), MonoBehaviourInternalCalls(),
                                      YieldInstructionInternalCalls(), ScriptableObjectInternalCalls(),
                                      ResourcesInternalCalls(), LayerMaskInternalCalls(), DebugInternalCalls(),
                                      TimeInternalCalls(), PlayerPrefsInternalCalls(),
                                   DisplayInternalCalls(), WWWInternalCalls(), BitStreamInternalCalls(), ApplicationInternalCalls()});
}
} // namespace DivivUvozev
