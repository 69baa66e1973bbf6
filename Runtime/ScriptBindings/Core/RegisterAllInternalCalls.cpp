/*
 * Registers the script natives in a fixed sequence: the built-in groups first, then the areas
 * added through AddInternalCallArea, then the services. The areas live in the player process, and
 * an area must be added before registration runs, because the list is walked once there. When
 * everything is registered, the check functions are run and their failure texts are logged as
 * errors.
 */
#include "Runtime/Base/Log.h"
#include "Runtime/Player/PlayerProcess.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/IMGUI/IMGUIBindings.h"
#include "Runtime/ScriptBindings/Input/InputBindings.h"
#include "Runtime/ScriptBindings/Math/MathBindings.h"
#include "Runtime/ScriptBindings/Network/NetworkBindings.h"
#include "Runtime/ScriptBindings/Services/ServicesBindings.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"
#include "ScriptAPI/IMGUI/IMGUIInternalCalls.h"
#include "ScriptAPI/Input/InputInternalCalls.h"
#include "ScriptAPI/Math/MathInternalCalls.h"

namespace
{
std::vector<InternalCallArea>& Areas() { return GetPlayerProcess().internalCallAreas; }
} // namespace

// An area counts as already added only when both its functions match, so adding it twice registers
// it once. The same registerCalls with another check is kept as a second area.
void AddInternalCallArea(InternalCallArea area)
{
    for (const InternalCallArea& added : Areas())
        if (added.registerCalls == area.registerCalls && added.check == area.check)
            return;
    Areas().push_back(area);
}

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
    RegisterTimeBindings();
    RegisterPlayerPrefsBindings();
    RegisterDisplayBindings();
    RegisterApplicationBindings();
    RegisterMathBindings();
    RegisterInputBindings();
    RegisterScreenBindings();
    RegisterSystemInfoBindings();
    RegisterTouchScreenKeyboardBindings();
    RegisterIMGUIBindings();
    RegisterWWWBindings();
    RegisterBitStreamBindings();
    for (const InternalCallArea& area : Areas())
        area.registerCalls();
    RegisterServicesBindings();
    // The check comes last, when the areas and services have registered too. A failure is only
    // logged and does not stop the caller.
    for (const std::string& failure : CheckAllInternalCalls())
        ErrorString(failure);
}

// Gathers the failures in one list, core first and services last; an empty list means no check
// reported anything. The strings are moved out of each returned list, which the range-for keeps
// alive for its loop.
std::vector<std::string> CheckAllInternalCalls()
{
    std::vector<std::string> failures = DivivUvozev::CheckCoreInternalCalls();
    for (std::string& failure : DivivUvozev::CheckMathInternalCalls())
        failures.push_back(std::move(failure));
    for (std::string& failure : DivivUvozev::CheckInputInternalCalls())
        failures.push_back(std::move(failure));
    for (std::string& failure : DivivUvozev::CheckIMGUIInternalCalls())
        failures.push_back(std::move(failure));
    for (const InternalCallArea& area : Areas())
        for (std::string& failure : area.check())
            failures.push_back(std::move(failure));
    for (std::string& failure : CheckServicesBindings())
        failures.push_back(std::move(failure));
    return failures;
}
