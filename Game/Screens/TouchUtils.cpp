/*
 * Asks the current event system about the mouse pointer first, then about each finger.
 */
#include "Game/Screens/TouchUtils.h"

#include "ScriptAPI/EventSystems/EventSystem.h"
#include "ScriptAPI/Input/Input.h"

namespace Brenvik
{
bool TouchUtils::IsTouchingUGUI()
{
    Ref<DivivUvozev::EventSystems::EventSystem> events = DivivUvozev::EventSystems::EventSystem::current();
    if (events == nullptr)
        return false;
    if (events->IsPointerOverGameObject())
        return true;
    // Touches are looked up by finger id, not by their index: the id stays with a finger while
    // indices shift as others lift.
    for (int32_t i = 0; i < DivivUvozev::Input::touchCount(); ++i)
        if (events->IsPointerOverGameObject(DivivUvozev::Input::GetTouch(i).fingerId()))
            return true;
    return false;
}

void TouchUtils::DescribeScriptClass(ScriptRuntime::ClassBuilder<TouchUtils>& b) { b.Name("Brenvik", "TouchUtils"); }
} // namespace Brenvik
