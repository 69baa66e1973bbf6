#include "Runtime/Effects/GUIElement.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Effects/GUIElementManager.h"

namespace
{
std::uint32_t gGUIScreenRectEpoch = 0;
}

std::uint32_t GetGUIScreenRectEpoch() { return gGUIScreenRectEpoch; }
void AdvanceGUIScreenRectEpoch() { ++gGUIScreenRectEpoch; }

void GUIElement::RegisterClass() { RegisterObjectClass<GUIElement>("GUIElement", true); }

void GUIElement::AddToManager()
{
    if (GUIElementManager* manager = GetGUIElementManagerPtr())
        manager->QueueAdd(GetInstanceID());
}

void GUIElement::RemoveFromManager()
{
    if (GUIElementManager* manager = GetGUIElementManagerPtr())
        manager->QueueRemove(GetInstanceID());
}

bool GUIElement::HitTest(float x, float y, const Rectf& cameraRect)
{
    return GUIRectContains(GetScreenRect(cameraRect), x, y);
}
