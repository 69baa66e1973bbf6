/*
 * Holds one pointer's press history and turns its state into text and script fields. Input modules
 * fill the record and hand it to event handlers; setting a new press object pushes the old one
 * into the last-press slot, which the click counting later compares against. The two camera
 * getters follow the raycaster stored in the current or the press hit, so they depend on those
 * hits having been filled in first.
 */
#include "ScriptAPI/EventSystems/PointerEventData.h"
#include <string>
#include "ScriptAPI/EventSystems/BaseRaycaster.h"
#include "ScriptAPI/EventSystems/EventSystem.h"

namespace DivivUvozev::EventSystems
{
namespace
{
std::string FieldText(const Ref<GameObject>& object)
{
    // A missing object prints as empty text, so ToString works for a pointer that is over nothing.
    return object == nullptr ? std::string() : object->ToString()->ToUTF8();
}

std::string FieldText(Vector2 v) { return v.ToString()->ToUTF8(); }

const char* FieldText(bool value) { return value ? "True" : "False"; }
} // namespace

PointerEventData::PointerEventData(Ref<EventSystem> eventSystem) : BaseEventData(std::move(eventSystem)) {}

void PointerEventData::set_pointerPress(Ref<GameObject> value)
{
    // Setting the same object again must leave m_LastPress alone. A drag can set null and the
    // release sets null once more; without this return the second null would overwrite the
    // remembered object and the next press could not count as a multi-click.
    if (DivivUvozev::Object::CompareBaseObjects(m_PointerPress, value))
        return;
    // The old object is moved out before m_PointerPress is overwritten. Press A, then release to
    // null: m_LastPress is A and m_PointerPress is null.
    m_LastPress = std::move(m_PointerPress);
    m_PointerPress = std::move(value);
}

Ref<Camera> PointerEventData::enterEventCamera()
{
    // Null when no raycaster produced the current hit.
    return pointerCurrentRaycast.module == nullptr ? nullptr : pointerCurrentRaycast.module->eventCamera();
}

Ref<Camera> PointerEventData::pressEventCamera()
{
    // Asks the raycaster of the hit saved at press time, which stays the same while the pointer
    // moves on to other objects.
    return pointerPressRaycast.module == nullptr ? nullptr : pointerPressRaycast.module->eventCamera();
}

Ref<System::String> PointerEventData::ToString()
{
    std::string text;
    text += "<b>Position</b>: " + FieldText(position) + "\n";
    text += "<b>delta</b>: " + FieldText(delta) + "\n";
    // The std::string wrapper is needed because FieldText(bool) returns a C string, and two C
    // strings cannot be joined with +.
    text += std::string("<b>eligibleForClick</b>: ") + FieldText(eligibleForClick) + "\n";
    text += "<b>pointerEnter</b>: " + FieldText(pointerEnter) + "\n";
    text += "<b>pointerPress</b>: " + FieldText(m_PointerPress) + "\n";
    text += "<b>lastPointerPress</b>: " + FieldText(m_LastPress) + "\n";
    text += "<b>pointerDrag</b>: " + FieldText(pointerDrag) + "\n";
    text += std::string("<b>Use Drag Threshold</b>: ") + FieldText(useDragThreshold) + "\n";
    return System::String::New(text);
}

void PointerEventData::DescribeScriptClass(ScriptRuntime::ClassBuilder<PointerEventData>& b)
{
    // The two press objects are registered as private fields, and m_LastPress goes by the script
    // name lastPress.
    b.Name("DivivUvozev.EventSystems", "PointerEventData")
        .Base<BaseEventData>()
        .Field("m_PointerPress", &PointerEventData::m_PointerPress, ScriptRuntime::kFieldPrivate)
        .Field("pointerEnter", &PointerEventData::pointerEnter)
        .Field("lastPress", &PointerEventData::m_LastPress, ScriptRuntime::kFieldPrivate)
        .Field("rawPointerPress", &PointerEventData::rawPointerPress)
        .Field("pointerDrag", &PointerEventData::pointerDrag)
        .Field("eligibleForClick", &PointerEventData::eligibleForClick)
        .Field("pointerId", &PointerEventData::pointerId)
        .Field("position", &PointerEventData::position)
        .Field("delta", &PointerEventData::delta)
        .Field("pressPosition", &PointerEventData::pressPosition)
        .Field("clickTime", &PointerEventData::clickTime)
        .Field("clickCount", &PointerEventData::clickCount)
        .Field("scrollDelta", &PointerEventData::scrollDelta)
        .Field("useDragThreshold", &PointerEventData::useDragThreshold)
        .Field("dragging", &PointerEventData::dragging)
        .Method<&PointerEventData::IsPointerMoving>("IsPointerMoving")
        .Method<&PointerEventData::IsScrolling>("IsScrolling")
        .Method<&PointerEventData::ToString>("ToString");
}
} // namespace DivivUvozev::EventSystems
