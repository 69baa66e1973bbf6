#pragma once
// DivivUvozev.Object: the script side of every engine object. Its first two
// fields are the engine object's instance ID and the cached engine object;
// the engine fills both when it wraps an object and clears the pointer when
// the object is destroyed, after which the reference compares equal to null.
#include <cstdint>
#include "Platform/ScriptRuntime/Registration.h"

namespace DivivUvozev
{
class Object : public System::Object
{
public:
    int32_t m_InstanceID = 0;
    void* m_CachedPtr = nullptr;

    bool IsScriptNull() const override;
    int GetInstanceID() const { return m_InstanceID; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Object>& b);
};

class ScriptableObject : public Object
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ScriptableObject>& b);
};
} // namespace DivivUvozev
