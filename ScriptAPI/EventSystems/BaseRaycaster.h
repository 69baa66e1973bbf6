#pragma once
// DivivUvozev.EventSystems.BaseRaycaster: a component that answers which
// objects lie under a screen position. While enabled it is listed in
// RaycasterManager, in the order raycasters were enabled.
#include <climits>
#include <vector>
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/EventSystems/PointerEventData.h"
#include "ScriptAPI/UIBase/UIBehaviour.h"

namespace DivivUvozev::EventSystems
{
using RaycastResultList = System::Collections::Generic::List<RaycastResult>;

class BaseRaycaster : public UIBehaviour
{
public:
    // Appends the hits under eventData's position.
    virtual void Raycast(Ref<PointerEventData> eventData, Ref<RaycastResultList> resultAppendList) = 0;
    virtual Ref<Camera> eventCamera() = 0;
    [[deprecated("Please use sortOrderPriority and renderOrderPriority")]] virtual int32_t priority() { return 0; }
    // The smallest integer: no preference.
    virtual int32_t sortOrderPriority() { return INT32_MIN; }
    virtual int32_t renderOrderPriority() { return INT32_MIN; }

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<BaseRaycaster>& b);
};

class RaycasterManager
{
public:
    // Nothing when already listed.
    static void AddRaycaster(const Ref<BaseRaycaster>& baseRaycaster);
    static void RemoveRaycasters(const Ref<BaseRaycaster>& baseRaycaster);
    static std::vector<Ref<BaseRaycaster>>& GetRaycasters();
};
} // namespace DivivUvozev::EventSystems
