#include "ScriptAPI/Core/CoreInternalCalls.h"

namespace DivivUvozev
{
std::vector<std::string> CheckCoreInternalCalls()
{
    const InternalCallList lists[] = {ObjectInternalCalls(), ComponentInternalCalls(), GameObjectInternalCalls(),
                                      TransformInternalCalls(), BehaviourInternalCalls(), MonoBehaviourInternalCalls(),
                                      YieldInstructionInternalCalls(), ScriptableObjectInternalCalls(),
                                      ResourcesInternalCalls(), LayerMaskInternalCalls(), DebugInternalCalls(),
                                      ApplicationInternalCalls(), IPhoneInternalCalls()};
    std::vector<std::string> failures;
    for (InternalCallList list : lists)
        for (const InternalCallSlot* slot : list)
            if (std::string failure = slot->Check(); !failure.empty())
                failures.push_back(std::move(failure));
    return failures;
}
} // namespace DivivUvozev
