/*
 * Ties an engine object to its script wrapper and answers whether a wrapper still has a live
 * object behind it. Replacing a wrapper detaches the old one and frees its handle before the new
 * one is stored, and wrapper equality is built on the liveness check. Hooks are tested before use,
 * so a missing one skips its step.
 */
#include "Runtime/Core/Objects/ScriptWrapperLink.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/PPtr.h"

namespace
{
constexpr int kScriptBehaviourClassID = 114;

int WrapperInstanceID(void* wrapper)
{
    const auto getInstanceID = GetScriptWrapperHooks().getInstanceID;
    return getInstanceID ? getInstanceID(wrapper) : 0;
}
} // namespace

void Object::SetCachedScriptingObject(void* wrapper)
{
    const ScriptWrapperHooks& hooks = GetScriptWrapperHooks();
    if (m_CachedScriptingObject != nullptr && m_CachedScriptingObject != wrapper)
    {
        // Dropping the old wrapper: it must no longer reach this object.
        if (hooks.setCachedPtr)
            hooks.setCachedPtr(m_CachedScriptingObject, nullptr);
        if (hooks.gcHandleFree && m_ScriptGCHandle != 0)
            hooks.gcHandleFree(m_ScriptGCHandle);
        m_CachedScriptingObject = nullptr;
        m_ScriptGCHandle = 0;
    }
    // Setting the wrapper already held changes nothing, so its handle is not made a second time.
    if (wrapper == nullptr || wrapper == m_CachedScriptingObject)
        return;
    m_CachedScriptingObject = wrapper;
    m_ScriptGCHandle = hooks.gcHandleNew ? hooks.gcHandleNew(wrapper) : 0;
}

bool IsNativeObjectAlive(void* wrapper)
{
    if (wrapper == nullptr)
        return false;
    const ScriptWrapperHooks& hooks = GetScriptWrapperHooks();
    if (hooks.getCachedPtr && hooks.getCachedPtr(wrapper) != nullptr)
        return true;
    // Without a cached pointer the wrapper's ID may still name an object. Class 114 is excluded,
    // so such a wrapper is alive only through its cached pointer.
    Object* object = PPtr<Object>(WrapperInstanceID(wrapper));
    return object != nullptr && object->IsDerivedFrom(Object::kClassID) && object->GetClassID() != kScriptBehaviourClassID;
}

bool CompareBaseObjectWrappers(void* a, void* b)
{
    bool aNull = !IsNativeObjectAlive(a);
    bool bNull = !IsNativeObjectAlive(b);
    if (aNull || bNull)
        return aNull == bNull;
    // Reached only with both alive, so two dead wrappers are equal even if their IDs differ.
    return WrapperInstanceID(a) == WrapperInstanceID(b);
}
