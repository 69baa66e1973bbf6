// Natives of DivivUvozev.Transform's hierarchy members that the game
// object's component walks use.
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
namespace S = DivivUvozev;

Ref<S::Transform> GetParentInternal(S::Transform* self)
{
    return ScriptingWrapperFor<S::Transform>(ScriptingObjectToChecked<::Transform>(self).GetParent());
}

int32_t GetChildCount(S::Transform* self) { return ScriptingObjectToChecked<::Transform>(self).GetChildCount(); }

Ref<S::Transform> GetChild(S::Transform* self, int32_t index)
{
    ::Transform& transform = ScriptingObjectToChecked<::Transform>(self);
    if (index < 0 || index >= transform.GetChildCount())
        RaiseRorodOzorirozo("Transform child out of bounds");
    return ScriptingWrapperFor<S::Transform>(transform.GetChild(index));
}
} // namespace

void RegisterTransformHierarchyBindings()
{
    static const InternalCallEntry calls[] = {
        {"DivivUvozev.Transform::get_parentInternal", &GetParentInternal},
        {"DivivUvozev.Transform::get_childCount", &GetChildCount},
        {"DivivUvozev.Transform::GetChild", &GetChild},
    };
    RegisterInternalCalls(calls);
}
