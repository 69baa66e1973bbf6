#include "Runtime/Core/Objects/ScriptWrapperLink.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/PPtr.h"

namespace
{
ScriptWrapperHooks gHooks;
constexpr int kScriptBehaviourClassID = 114;

int WrapperInstanceID(void* wrapper) { return gHooks.getInstanceID ? gHooks.getInstanceID(wrapper) : 0; }
} // namespace

void SetScriptWrapperHooks(const ScriptWrapperHooks& hooks) { gHooks = hooks; }
const ScriptWrapperHooks& GetScriptWrapperHooks() { return gHooks; }

void Object::SetCachedScriptingObject(void* wrapper)
{
    if (m_CachedScriptingObject != nullptr && m_CachedScriptingObject != wrapper)
    {
        // Dropping the old wrapper: it must no longer reach this object.
        if (gHooks.setCachedPtr)
            gHooks.setCachedPtr(m_CachedScriptingObject, nullptr);
        if (gHooks.gcHandleFree && m_ScriptGCHandle != 0)
            gHooks.gcHandleFree(m_ScriptGCHandle);
        m_CachedScriptingObject = nullptr;
        m_ScriptGCHandle = 0;
    }
    if (wrapper == nullptr || wrapper == m_CachedScriptingObject)
        return;
    m_CachedScriptingObject = wrapper;
    m_ScriptGCHandle = gHooks.gcHandleNew ? gHooks.gcHandleNew(wrapper) : 0;
}

bool IsNativeObjectAlive(void* wrapper)
{
    if (wrapper == nullptr)
        return false;
    if (gHooks.getCachedPtr && gHooks.getCachedPtr(wrapper) != nullptr)
        return true;
    Object* object = PPtr<Object>(WrapperInstanceID(wrapper));
    return object != nullptr && object->IsDerivedFrom(Object::kClassID) && object->GetClassID() != kScriptBehaviourClassID;
}

bool CompareBaseObjectWrappers(void* a, void* b)
{
    bool aNull = !IsNativeObjectAlive(a);
    bool bNull = !IsNativeObjectAlive(b);
    if (aNull || bNull)
        return aNull == bNull;
    return WrapperInstanceID(a) == WrapperInstanceID(b);
}
