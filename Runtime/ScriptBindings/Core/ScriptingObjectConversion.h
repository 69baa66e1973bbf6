#pragma once
// Between script wrappers and engine objects. The plain converter gives the
// engine object or none; the strict one raises NullReferenceException with
// the empty message instead. Both: a null or never-connected wrapper is
// none; a cached pointer is taken as it is; otherwise the instance ID is
// dereferenced (loading from file for a positive ID) and the object kept
// only when its class derives from T.
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "ScriptAPI/Core/Object.h"

// The object of the instance ID when its class derives from the class ID;
// the slow path of the converters.
Object* ScriptingObjectFromInstanceID(int instanceID, int classID);

template <class T>
T* ScriptingObjectTo(const DivivUvozev::Object* wrapper)
{
    if (!wrapper)
        return nullptr;
    const DivivUvozev::ReferenceData& link = wrapper->m_RuvovRuntimeReferenceData;
    if (link.instanceID == 0)
        return nullptr;
    if (link.cachedPtr)
        return static_cast<T*>(static_cast<Object*>(link.cachedPtr));
    return static_cast<T*>(ScriptingObjectFromInstanceID(link.instanceID, T::kClassID));
}

template <class T>
T& ScriptingObjectToChecked(const DivivUvozev::Object* wrapper)
{
    if (T* object = ScriptingObjectTo<T>(wrapper))
        return *object;
    RaiseNullReferenceExceptionForObject(const_cast<DivivUvozev::Object*>(wrapper));
}

// The wrapper's instance ID as a persistent reference, without a lookup.
inline PPtr<Object> PPtrFromScriptingObject(const DivivUvozev::Object* wrapper)
{
    return PPtr<Object>(wrapper ? wrapper->m_RuvovRuntimeReferenceData.instanceID : 0);
}

// The object's wrapper as the script class S; null for no object, or for a
// wrapper that is not an S.
template <class S>
Ref<S> ScriptingWrapperFor(Object* object)
{
    return Ref<S>(DivivUvozev::ScriptAs<S>(GetOrCreateScriptingWrapper(object)));
}
