/*
 * Holds the steps that concrete input modules share between reading input and sending events.
 * Enabling or disabling a module makes the event system on the same object rebuild its module
 * list, which is how a module comes to be ticked and chosen. A derived module then fetches a
 * reusable record, fills it and sends it, and reports pointer movement between objects through
 * HandlePointerExitAndEnter, which keeps pointerEnter up to date.
 */
#include "ScriptAPI/EventSystems/BaseInputModule.h"
#include <cmath>
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/EventSystems/EventSystem.h"
#include "ScriptAPI/EventSystems/ExecuteEvents.h"

namespace DivivUvozev::EventSystems
{
BaseInputModule::BaseInputModule() : m_RaycastResultCache(MakeRef<RaycastResultList>()) {}
BaseInputModule::~BaseInputModule() = default;

Ref<EventSystem> BaseInputModule::eventSystem() const
{
    return m_EventSystem;
}

void BaseInputModule::OnEnable()
{
    UIBehaviour::OnEnable();
    // Looked up again at each enable. Without a system on this object the module still enables,
    // but enters no list.
    m_EventSystem = GetComponent<EventSystem>();
    if (m_EventSystem != nullptr)
        m_EventSystem->UpdateModules();
}

void BaseInputModule::OnDisable()
{
    if (m_EventSystem != nullptr)
        m_EventSystem->UpdateModules();
    UIBehaviour::OnDisable();
}

bool BaseInputModule::ShouldActivateModule()
{
    return enabled() && gameObject()->activeInHierarchy();
}

Ref<AxisEventData> BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone)
{
    // One record serves all calls, so a handler that keeps the reference sees the values of the
    // next move. Reset clears just the used mark; both move values are overwritten below.
    if (m_AxisEventData == nullptr)
        m_AxisEventData = MakeRef<AxisEventData>(eventSystem());
    m_AxisEventData->Reset();
    m_AxisEventData->set_moveVector(Vector2(x, y));
    m_AxisEventData->set_moveDir(DetermineMoveDirection(x, y, moveDeadZone));
    return m_AxisEventData;
}

Ref<BaseEventData> BaseInputModule::GetBaseEventData()
{
    if (m_BaseEventData == nullptr)
        m_BaseEventData = MakeRef<BaseEventData>(eventSystem());
    m_BaseEventData->Reset();
    return m_BaseEventData;
}

RaycastResult BaseInputModule::FindFirstRaycast(RaycastResultList& candidates)
{
    for (const RaycastResult& candidate : candidates)
        if (candidate.gameObject() != nullptr)
            return candidate;
    return RaycastResult();
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone)
{
    // Squared lengths avoid a square root. With a dead zone of 0.6, (0.5, 0.3) gives 0.34 < 0.36
    // and so None, while (0.7, 0.3) gives 0.58 and goes on to Right.
    if (Vector2(x, y).sqrMagnitude() < deadZone * deadZone)
        return MoveDirection::None;
    // A tie between the axes falls through to the vertical test: (0.5, 0.5) is Up.
    if (std::fabs(x) > std::fabs(y))
        return x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

Ref<GameObject> BaseInputModule::FindCommonRoot(const Ref<GameObject>& g1, const Ref<GameObject>& g2)
{
    if (g1 == nullptr || g2 == nullptr)
        return nullptr;
    // The outer walk climbs from g1, so the first match is the deepest. For Canvas/Panel/A and
    // Canvas/Panel/B, A matches nothing above B, then Panel matches and is returned.
    for (Ref<Transform> t1 = g1->transform(); t1 != nullptr; t1 = t1->parent())
        for (Ref<Transform> t2 = g2->transform(); t2 != nullptr; t2 = t2->parent())
            if (DivivUvozev::Object::CompareBaseObjects(t1, t2))
                return t1->gameObject();
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(const Ref<PointerEventData>& currentPointerData, const Ref<GameObject>& newEnterTarget)
{
    const Ref<GameObject> oldEnter = currentPointerData->pointerEnter;
    if (DivivUvozev::Object::CompareBaseObjects(oldEnter, newEnterTarget))
        return;
    // The common root gets neither event, as the pointer never left it. Moving from Panel/A to
    // Panel/B exits A and enters B; moving from Panel to Panel/A only enters A. Without a common
    // root both walks run to the top of their hierarchies.
    const Ref<GameObject> commonRoot = FindCommonRoot(oldEnter, newEnterTarget);
    const Ref<BaseEventData> data = currentPointerData;
    if (oldEnter != nullptr)
    {
        for (Ref<Transform> t = oldEnter->transform(); t != nullptr; t = t->parent())
        {
            if (commonRoot != nullptr && DivivUvozev::Object::CompareBaseObjects(t, commonRoot->transform()))
                break;
            ExecuteEvents::Execute(t->gameObject(), data, ExecuteEvents::pointerExitHandler());
        }
    }
    if (newEnterTarget != nullptr)
    {
        for (Ref<Transform> t = newEnterTarget->transform(); t != nullptr; t = t->parent())
        {
            Ref<GameObject> go = t->gameObject();
            if (DivivUvozev::Object::CompareBaseObjects(go, commonRoot))
                break;
            ExecuteEvents::Execute(go, data, ExecuteEvents::pointerEnterHandler());
        }
    }
    // Handlers above still read the old object here; the next call compares its target with this
    // value.
    currentPointerData->pointerEnter = newEnterTarget;
}

void BaseInputModule::DescribeScriptClass(ScriptRuntime::ClassBuilder<BaseInputModule>& b)
{
    b.Name("DivivUvozev.EventSystems", "BaseInputModule")
        .Base<UIBehaviour>()
        .Flags(ScriptRuntime::kClassAbstract)
        .Attribute(RequireComponent::New(TypeOf<EventSystem>()));
}
} // namespace DivivUvozev::EventSystems
