/*
 * Runs a table of finger slots once a frame: Update picks touches or mouse, screen points become
 * world points, and Begin, ReceiverIn and End fill, read and clear a slot. A slot is one index
 * into touchedObjs and m_Receivers, and the two are written together, because the raw interface
 * pointer may be used only while the component reference beside it still tests as non-null. The
 * finger id is the index, so it must be range-checked before a slot is touched.
 */
#include "Game/Classroom/InputManager.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Input/Input.h"
#include "ScriptAPI/Physics2D/Physics2D.h"

namespace
{
using DivivUvozev::Vector2;
using DivivUvozev::TouchPhase;

// The cast gives null for a component without ITouchable, so TouchableAt can use it as a test and
// Begin as the conversion.
ITouchable* TouchableOf(const Ref<DivivUvozev::Component>& component)
{
    return component != nullptr ? dynamic_cast<ITouchable*>(component.Get()) : nullptr;
}
} // namespace

namespace ClassroomTouch
{

void InputManager::Start()
{
    touchedObjs.fill(nullptr);
    m_Receivers.fill(nullptr);
}

void InputManager::Update()
{
    const DivivUvozev::RuntimePlatform platform = DivivUvozev::Application::platform();
    if (platform == DivivUvozev::RuntimePlatform::IPhonePlayer || platform == DivivUvozev::RuntimePlatform::Android)
        UpdateTouchs();
    else
        UpdateMouse();
}

ITouchable* InputManager::HeldBy(int32_t fingerId) const
{
    // The range test comes first because ReceiverIn indexes the arrays unchecked.
    return fingerId >= 0 && fingerId < kFingerSlots ? ReceiverIn(fingerId) : nullptr;
}

Vector2 InputManager::ToWorld(const Ref<DivivUvozev::Camera>& camera, Vector2 screen)
{
    if (camera == nullptr)
        return screen;
    const DivivUvozev::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {world.x, world.y};
}

Ref<DivivUvozev::Component> InputManager::TouchableAt(Vector2 world)
{
    Ref<DivivUvozev::Collider2D> hit = DivivUvozev::Physics2D::OverlapPoint(world);
    if (hit == nullptr)
        return nullptr;
    // Takes the first ITouchable in component order; a second one on the same object gets no
    // calls.
    for (const Ref<DivivUvozev::Component>& component : hit->gameObject()->GetComponents<DivivUvozev::Component>())
        if (TouchableOf(component) != nullptr)
            return component;
    return nullptr;
}

void InputManager::Begin(int32_t slot, Vector2 world)
{
    // Both entries are stored before the callback, so HeldBy already answers for this finger
    // inside OnTouchBegin. A miss stores null in both.
    touchedObjs[slot] = TouchableAt(world);
    m_Receivers[slot] = TouchableOf(touchedObjs[slot]);
    if (ITouchable* receiver = m_Receivers[slot])
        receiver->OnTouchBegin(world);
}

void InputManager::End(int32_t slot, Vector2 world)
{
    // The receiver is read before the slot is cleared, and the slot is cleared before the call, so
    // HeldBy gives null inside OnTouchEnd.
    ITouchable* receiver = ReceiverIn(slot);
    touchedObjs[slot] = nullptr;
    m_Receivers[slot] = nullptr;
    if (receiver != nullptr)
        receiver->OnTouchEnd(world);
}

void InputManager::UpdateTouchs()
{
    const int32_t count = DivivUvozev::Input::touchCount();
    if (count == 0)
        return;
    // One camera lookup a frame serves every finger.
    const Ref<DivivUvozev::Camera> camera = DivivUvozev::Camera::main();
    for (int32_t i = 0; i < count; ++i)
    {
        const DivivUvozev::Touch touch = DivivUvozev::Input::GetTouch(i);
        // The loop index and the finger id differ: touch 0 may carry id 3 and then uses slot 3.
        // Ids outside 0 to 19 are skipped.
        const int32_t finger = touch.fingerId();
        if (finger < 0 || finger >= kFingerSlots)
            continue;
        const Vector2 world = ToWorld(camera, touch.position());
        switch (touch.phase())
        {
        case TouchPhase::Began:
            Begin(finger, world);
            break;
        case TouchPhase::Moved:
            if (ITouchable* receiver = ReceiverIn(finger))
                receiver->OnTouchMove(world);
            break;
        case TouchPhase::Ended:
            if (touchedObjs[finger] != nullptr)
                End(finger, world);
            break;
        default:
            break;
        }
    }
}

void InputManager::UpdateMouse()
{
    const DivivUvozev::Vector3 mouse = DivivUvozev::Input::mousePosition();
    const Vector2 world = ToWorld(DivivUvozev::Camera::main(), {mouse.x, mouse.y});
    // Release is tested first, so a held receiver gets an end and not one more move in that frame.
    // While held it gets a move every frame, even from a mouse at rest.
    if (DivivUvozev::Input::GetMouseButtonUp(0) && touchedObjs[0] != nullptr)
        End(0, world);
    else if (ITouchable* receiver = ReceiverIn(0))
        receiver->OnTouchMove(world);
    else if (DivivUvozev::Input::GetMouseButtonDown(0))
        Begin(0, world);
}

void InputManager::DescribeScriptClass(ScriptRuntime::ClassBuilder<InputManager>& b)
{
    b.Name("", "InputManager")
        .Base<DivivUvozev::MonoBehaviour>()
        .NativeMembers<&InputManager::touchedObjs>()
        .Method<&InputManager::Start>("Start")
        .Method<&InputManager::Update>("Update")
        .Method<&InputManager::UpdateTouchs>("UpdateTouchs")
        .Method<&InputManager::UpdateMouse>("UpdateMouse");
}
} // namespace ClassroomTouch
