#include "Runtime/Base/Log.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Math/MathBindings.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"
#include "ScriptAPI/Math/MathInternalCalls.h"

void RegisterAllInternalCalls()
{
    RegisterObjectBindings();
    RegisterComponentBindings();
    RegisterGameObjectBindings();
    RegisterTransformBindings();
    RegisterBehaviourBindings();
    RegisterMonoBehaviourBindings();
    RegisterYieldInstructionBindings();
    RegisterScriptableObjectBindings();
    RegisterResourcesBindings();
    RegisterLayerMaskBindings();
    RegisterDebugBindings();
    RegisterApplicationBindings();
    RegisterMathBindings();
    for (const std::string& failure : CheckAllInternalCalls())
        ErrorString(failure);
}

std::vector<std::string> CheckAllInternalCalls()
{
    std::vector<std::string> failures = DivivUvozev::CheckCoreInternalCalls();
    for (std::string& failure : DivivUvozev::CheckMathInternalCalls())
        failures.push_back(std::move(failure));
    return failures;
}
