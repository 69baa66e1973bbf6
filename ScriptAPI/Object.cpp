#include "ScriptAPI/Object.h"
#include "Runtime/Core/Objects/ScriptWrapperLink.h"

namespace DivivUvozev
{
bool Object::IsScriptNull() const { return !IsNativeObjectAlive(const_cast<Object*>(this)); }

void Object::DescribeScriptClass(ScriptRuntime::ClassBuilder<Object>& b)
{
    b.Name("DivivUvozev", "Object")
        .Field("m_InstanceID", &Object::m_InstanceID, ScriptRuntime::kFieldPrivate)
        .Field("m_CachedPtr", &Object::m_CachedPtr, ScriptRuntime::kFieldPrivate);
}

void ScriptableObject::DescribeScriptClass(ScriptRuntime::ClassBuilder<ScriptableObject>& b)
{
    b.Name("DivivUvozev", "ScriptableObject").Base<Object>();
}
} // namespace DivivUvozev
