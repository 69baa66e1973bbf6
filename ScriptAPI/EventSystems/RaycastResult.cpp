/*
 * Checks, resets and prints a raycast hit, and registers its fields for scripts. Printing reads
 * through both the raycaster and the object, so a result should pass isValid first.
 */
#include "ScriptAPI/EventSystems/RaycastResult.h"
#include <cstdio>
#include <string>
#include "ScriptAPI/EventSystems/BaseRaycaster.h"

namespace DivivUvozev::EventSystems
{
namespace
{
// Prints up to six significant digits and drops trailing zeros: 0.5 gives "0.5" and 1234567 gives
// "1.23457e+06". Integers come through here too, so large ones are shortened the same way.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string TextOf(Vector3 v) { return v.ToString()->ToUTF8(); }
} // namespace

bool RaycastResult::isValid() const
{
    return module != nullptr && m_GameObject != nullptr;
}

void RaycastResult::Clear()
{
    *this = RaycastResult();
    // Set after the whole-struct reset, which would otherwise overwrite it.
    worldNormal = Vector3(0, 1, 0);
}

Ref<System::String> RaycastResult::ToString() const
{
    // Looks for a camera on the raycaster's own game object; without one the module line stays
    // empty. Neither module nor m_GameObject is tested for null here.
    Ref<Camera> camera = module->GetComponent<Camera>();
    std::string text = "Name: " + m_GameObject->name()->ToUTF8();
    text += "\nmodule: " + (camera == nullptr ? std::string() : camera->ToString()->ToUTF8());
    text += "\ndistance: " + Number(distance) + "\nindex: " + Number(index) + "\ndepth: " + Number(depth);
    text += "\nworldNormal: " + TextOf(worldNormal) + "\nworldPosition: " + TextOf(worldPosition);
    text += "\nmodule.sortOrderPriority: " + Number(module->sortOrderPriority());
    text += "\nmodule.renderOrderPriority: " + Number(module->renderOrderPriority());
    text += "\nsortingLayer: " + Number(sortingLayer) + "\nsortingOrder: " + Number(sortingOrder);
    return System::String::New(text);
}

void RaycastResult::DescribeScriptClass(ScriptRuntime::ClassBuilder<RaycastResult>& b)
{
    // The object is registered under its private field name, m_GameObject; the other fields are
    // public.
    b.Name("DivivUvozev.EventSystems", "RaycastResult")
        .Field("m_GameObject", &RaycastResult::m_GameObject, ScriptRuntime::kFieldPrivate)
        .Field("module", &RaycastResult::module)
        .Field("distance", &RaycastResult::distance)
        .Field("index", &RaycastResult::index)
        .Field("depth", &RaycastResult::depth)
        .Field("sortingLayer", &RaycastResult::sortingLayer)
        .Field("sortingOrder", &RaycastResult::sortingOrder)
        .Field("worldPosition", &RaycastResult::worldPosition)
        .Field("worldNormal", &RaycastResult::worldNormal);
}
} // namespace DivivUvozev::EventSystems
