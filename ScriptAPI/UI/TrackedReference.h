#pragma once
// DivivUvozev.TrackedReference: the base of script objects that point at an
// engine-owned record without being engine objects. Equal when both point at
// the same record; a reference whose record is gone equals null.
#include "Platform/ScriptRuntime/Registration.h"

namespace DivivUvozev
{
class TrackedReference : public System::Object
{
public:
    static bool op_Equality(const TrackedReference* x, const TrackedReference* y);
    static bool op_Inequality(const TrackedReference* x, const TrackedReference* y) { return !op_Equality(x, y); }
    bool Equals(System::Object* other) const;
    int32_t GetHashCode() const { return static_cast<int32_t>(reinterpret_cast<intptr_t>(m_Ptr)); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TrackedReference>& b);

    void* m_Ptr = nullptr;
};
} // namespace DivivUvozev
