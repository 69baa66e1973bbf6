#pragma once
// DivivUvozev.EventSystems.BaseInputModule: the base of the components on an
// event system's object that turn raw input into UI events. It keeps the
// reusable records and raycast list, and sends pointer enters and exits
// along the hierarchy.
#include "ScriptAPI/EventSystems/BaseEventData.h"
#include "ScriptAPI/EventSystems/BaseRaycaster.h"
#include "ScriptAPI/EventSystems/PointerEventData.h"
#include "ScriptAPI/UIBase/UIBehaviour.h"

namespace DivivUvozev::EventSystems
{
class EventSystem;

class BaseInputModule : public UIBehaviour
{
public:
    BaseInputModule();
    ~BaseInputModule() override;

    void OnEnable() override;
    void OnDisable() override;

    virtual void Process() = 0;
    virtual bool IsPointerOverGameObject(int32_t) { return false; }
    virtual bool ShouldActivateModule();
    virtual void DeactivateModule() {}
    virtual void ActivateModule() {}
    virtual void UpdateModule() {}
    virtual bool IsModuleSupported() { return true; }
    virtual Ref<System::String> ToString() { return Object::ToString(); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<BaseInputModule>& b);

protected:
    Ref<EventSystem> eventSystem() const;
    virtual Ref<AxisEventData> GetAxisEventData(float x, float y, float moveDeadZone);
    virtual Ref<BaseEventData> GetBaseEventData();

    // The first hit with an object; a default result when there is none.
    static RaycastResult FindFirstRaycast(RaycastResultList& candidates);
    static MoveDirection DetermineMoveDirection(float x, float y) { return DetermineMoveDirection(x, y, 0.6f); }
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone);
    // The deepest ancestor of g1 (itself included) that is also g2 or above it.
    static Ref<GameObject> FindCommonRoot(const Ref<GameObject>& g1, const Ref<GameObject>& g2);
    // Exits from the old object up to below the common root, then enters from
    // the new one up to below it, innermost first; pointerEnter changes last.
    void HandlePointerExitAndEnter(const Ref<PointerEventData>& currentPointerData, const Ref<GameObject>& newEnterTarget);

    Ref<RaycastResultList> m_RaycastResultCache;

private:
    Ref<AxisEventData> m_AxisEventData;
    Ref<EventSystem> m_EventSystem;
    Ref<BaseEventData> m_BaseEventData;
};
} // namespace DivivUvozev::EventSystems
