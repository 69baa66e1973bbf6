#pragma once
// DivivUvozev.EventSystems.EventSystem: the hub of UI input. The current
// system lets the input modules on its object refresh each frame, keeps one
// of them active and lets it process input; it owns the selection and
// raycasts a pointer through every enabled raycaster in one sort order.
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/EventSystems/BaseEventData.h"
#include "ScriptAPI/EventSystems/BaseInputModule.h"
#include "ScriptAPI/EventSystems/BaseRaycaster.h"
#include "ScriptAPI/UIBase/UIBehaviour.h"

namespace DivivUvozev::EventSystems
{
class EventSystem : public UIBehaviour
{
public:
    static Ref<EventSystem> current() { return s_Current; }
    static void set_current(Ref<EventSystem> value) { s_Current = std::move(value); }

    bool sendNavigationEvents() const { return m_sendNavigationEvents; }
    void set_sendNavigationEvents(bool value) { m_sendNavigationEvents = value; }
    int32_t pixelDragThreshold() const { return m_DragThreshold; }
    void set_pixelDragThreshold(int32_t value) { m_DragThreshold = value; }
    Ref<BaseInputModule> currentInputModule() const { return m_CurrentInputModule; }
    Ref<GameObject> firstSelectedGameObject() const { return m_FirstSelected; }
    void set_firstSelectedGameObject(Ref<GameObject> value) { m_FirstSelected = std::move(value); }
    Ref<GameObject> currentSelectedGameObject() const { return m_CurrentSelected; }
    [[deprecated("lastSelectedGameObject is no longer supported")]] Ref<GameObject> lastSelectedGameObject() const
    {
        return nullptr;
    }
    bool alreadySelecting() const { return m_SelectionGuard; }

    void UpdateModules();
    // Refused with a logged error while a selection change is running.
    void SetSelectedGameObject(Ref<GameObject> selected, Ref<BaseEventData> pointer);
    void SetSelectedGameObject(Ref<GameObject> selected) { SetSelectedGameObject(std::move(selected), baseEventDataCache()); }
    void RaycastAll(Ref<PointerEventData> eventData, Ref<RaycastResultList> raycastResults);
    // About the left mouse pointer.
    bool IsPointerOverGameObject() { return IsPointerOverGameObject(-1); }
    bool IsPointerOverGameObject(int32_t pointerId);
    Ref<System::String> ToString();

    void OnEnable() override;
    void OnDisable() override;
    virtual void Update();

    // Negative when lhs sorts first.
    static int RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<EventSystem>& b);

    Ref<GameObject> m_FirstSelected;
    bool m_sendNavigationEvents = true;
    int32_t m_DragThreshold = 5;

private:
    Ref<BaseEventData> baseEventDataCache();
    void TickModules();
    void ChangeEventModule(const Ref<BaseInputModule>& module);

    std::vector<Ref<BaseInputModule>> m_SystemInputModules;
    Ref<BaseInputModule> m_CurrentInputModule;
    Ref<GameObject> m_CurrentSelected;
    bool m_SelectionGuard = false;
    Ref<BaseEventData> m_DummyData;

    static inline Ref<EventSystem> s_Current;
};
} // namespace DivivUvozev::EventSystems
