/*
 * Turns an element's manager callbacks into queued registry changes carrying its instance ID,
 * dropped when no registry exists, and answers hit tests by asking for the screen rectangle anew
 * on each call.
 */
#include "Runtime/Effects/GUIElement.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Effects/GUIElementManager.h"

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
