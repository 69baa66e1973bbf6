/*
 * Registers the event system's script classes, enums and handler interfaces into the UI image and
 * provides the function that empties their static state. The registering function returns at once
 * when MoveDirection is already registered. Otherwise it adds the handler interfaces, then the
 * types, with a raycaster's base ahead of the raycaster derived from it, and last puts the reset
 * function on the UI image's reset list. The reset clears state only and leaves the registered
 * classes alone.
 */
#include "ScriptAPI/EventSystems/EventSystemsClasses.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/EventSystems/EventSystem.h"
#include "ScriptAPI/EventSystems/EventTrigger.h"
#include "ScriptAPI/EventSystems/ExecuteEvents.h"
#include "ScriptAPI/EventSystems/Physics2DRaycaster.h"
#include "ScriptAPI/EventSystems/StandaloneInputModule.h"
#include "ScriptAPI/EventSystems/TouchInputModule.h"
#include "ScriptAPI/UIBase/UIImage.h"

namespace DivivUvozev::EventSystems
{
namespace
{
constexpr const char* kNamespace = "DivivUvozev.EventSystems";

// Takes the name as text because a template argument carries none, so type and string must be kept
// in step by hand in each call below.
template <class I>
void RegisterHandler(ScriptRuntime::Image& image, const char* name)
{
    // ClassBuilder<I> depends on the template parameter, so the word template is needed for
    // Implements< to parse as a template call.
    ScriptRuntime::ClassBuilder<I>(image).Name(kNamespace, name).Interface().template Implements<IEventSystemHandler>();
}

void RegisterHandlers(ScriptRuntime::Image& image)
{
    // Goes first, since each interface below names it through Implements. It does not go through
    // RegisterHandler, which would make it implement itself.
    ScriptRuntime::ClassBuilder<IEventSystemHandler>(image).Name(kNamespace, "IEventSystemHandler").Interface();
    RegisterHandler<IPointerEnterHandler>(image, "IPointerEnterHandler");
    RegisterHandler<IPointerExitHandler>(image, "IPointerExitHandler");
    RegisterHandler<IPointerDownHandler>(image, "IPointerDownHandler");
    RegisterHandler<IPointerUpHandler>(image, "IPointerUpHandler");
    RegisterHandler<IPointerClickHandler>(image, "IPointerClickHandler");
    RegisterHandler<IInitializePotentialDragHandler>(image, "IInitializePotentialDragHandler");
    RegisterHandler<IBeginDragHandler>(image, "IBeginDragHandler");
    RegisterHandler<IDragHandler>(image, "IDragHandler");
    RegisterHandler<IEndDragHandler>(image, "IEndDragHandler");
    RegisterHandler<IDropHandler>(image, "IDropHandler");
    RegisterHandler<IScrollHandler>(image, "IScrollHandler");
    RegisterHandler<IUpdateSelectedHandler>(image, "IUpdateSelectedHandler");
    RegisterHandler<ISelectHandler>(image, "ISelectHandler");
    RegisterHandler<IDeselectHandler>(image, "IDeselectHandler");
    RegisterHandler<IMoveHandler>(image, "IMoveHandler");
    RegisterHandler<ISubmitHandler>(image, "ISubmitHandler");
    RegisterHandler<ICancelHandler>(image, "ICancelHandler");
}
} // namespace

void RegisterEventSystemsClasses()
{
    // The MoveDirection shell, kept by the runtime's state, says whether this ran.
    if (ScriptRuntime::ClassOf<MoveDirection>()->registered)
        return;
    ScriptRuntime::Image& image = UI::UIImage();
    RegisterHandlers(image);
    ScriptRuntime::ClassBuilder<MoveDirection>(image).Name(kNamespace, "MoveDirection");
    // A nested type is named with its outer type and a slash, as the EventTrigger types below are
    // too.
    ScriptRuntime::ClassBuilder<PointerEventData::InputButton>(image).Name(kNamespace, "PointerEventData/InputButton");
    ScriptRuntime::ClassBuilder<PointerEventData::FramePressState>(image).Name(kNamespace, "PointerEventData/FramePressState");
    ScriptRuntime::RegisterClass<RaycastResult>(image);
    ScriptRuntime::RegisterClass<BaseEventData>(image);
    ScriptRuntime::RegisterClass<AxisEventData>(image);
    ScriptRuntime::RegisterClass<PointerEventData>(image);
    ScriptRuntime::RegisterClass<ExecuteEvents>(image);
    // An enum cannot carry a DescribeScriptClass function as the classes around it do, so its name
    // is given here.
    ScriptRuntime::ClassBuilder<EventTriggerType>(image).Name(kNamespace, "EventTriggerType");
    ScriptRuntime::RegisterClass<EventTrigger::TriggerEvent>(image);
    ScriptRuntime::RegisterClass<EventTrigger::Entry>(image);
    ScriptRuntime::RegisterClass<EventTrigger>(image);
    ScriptRuntime::RegisterClass<EventSystem>(image);
    // PhysicsRaycaster names BaseRaycaster as its base and Physics2DRaycaster names
    // PhysicsRaycaster, so these three stay in this order.
    ScriptRuntime::RegisterClass<BaseRaycaster>(image);
    ScriptRuntime::RegisterClass<PhysicsRaycaster>(image);
    ScriptRuntime::RegisterClass<Physics2DRaycaster>(image);
    ScriptRuntime::RegisterClass<BaseInputModule>(image);
    ScriptRuntime::RegisterClass<PointerInputModule::MouseButtonEventData>(image);
    ScriptRuntime::RegisterClass<PointerInputModule>(image);
    ScriptRuntime::RegisterClass<TouchInputModule>(image);
    ScriptRuntime::RegisterClass<StandaloneInputModule>(image);
    // Sits behind the early return, so a call that finds the classes registered does not add the
    // reset again.
    UI::AddUIImageReset(&ResetEventSystemsStatics);
}

void ResetEventSystemsStatics()
{
    // The current system is held by a static Ref, which would otherwise carry it past the reset.
    EventSystem::set_current(nullptr);
    RaycasterManager::GetRaycasters().clear();
    ExecuteEvents::ResetStatics();
    UI::ComponentListPool::ResetStatics();
}
} // namespace DivivUvozev::EventSystems
