#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
namespace
{
InternalCall<Ref<Transform>(Transform*)> s_GetParentInternal{"DivivUvozev.Transform::get_parentInternal()"};
InternalCall<int32_t(Transform*)> s_GetChildCount{"DivivUvozev.Transform::get_childCount()"};
InternalCall<Ref<Transform>(Transform*, int32_t)> s_GetChild{"DivivUvozev.Transform::GetChild(System.Int32)"};

InternalCallSlot* const kSlots[] = {&s_GetParentInternal, &s_GetChildCount, &s_GetChild};
} // namespace

InternalCallList TransformInternalCalls() { return kSlots; }

Ref<Transform> Transform::parent() { return s_GetParentInternal(this); }
int32_t Transform::childCount() { return s_GetChildCount(this); }
Ref<Transform> Transform::GetChild(int32_t index) { return s_GetChild(this, index); }

void Transform::DescribeScriptClass(ScriptRuntime::ClassBuilder<Transform>& b)
{
    b.Name("DivivUvozev", "Transform").Base<Component>();
}
} // namespace DivivUvozev
