#pragma once
// RequiredObject: the object a prefab reference names, or the script's
// null-reference error when the reference is empty or its object is gone.
#include "Platform/ScriptRuntime/Ref.h"

template <class T>
T& RequiredObject(const Ref<T>& value)
{
    if (value.IsNull())
        ScriptRuntime::ThrowNullReference();
    return *value;
}
