#include "Runtime/Base/Log.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"

void RegisterAllInternalCalls()
{
    RegisterObjectBindings();
    RegisterComponentBindings();
    RegisterGameObjectBindings();
    RegisterTransformHierarchyBindings();
    RegisterBehaviourBindings();
    RegisterMonoBehaviourBindings();
    RegisterYieldInstructionBindings();
    RegisterScriptableObjectBindings();
    RegisterResourcesBindings();
    RegisterLayerMaskBindings();
    RegisterDebugBindings();
    for (const std::string& failure : CheckAllInternalCalls())
        ErrorString(failure);
}

std::vector<std::string> CheckAllInternalCalls() { return DivivUvozev::CheckCoreInternalCalls(); }
