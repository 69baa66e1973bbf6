/*
 * Compares references by the engine record they point at, not by their own identity, and treats a
 * null reference and one with a null m_Ptr as equal.
 */
#include "ScriptAPI/UI/TrackedReference.h"

namespace DivivUvozev
{
bool TrackedReference::op_Equality(const TrackedReference* x, const TrackedReference* y)
{
    if (x == nullptr && y == nullptr)
        return true;
    if (x == nullptr)
        return y->m_Ptr == nullptr;
    if (y == nullptr)
        return x->m_Ptr == nullptr;
    return x->m_Ptr == y->m_Ptr;
}

bool TrackedReference::Equals(System::Object* other) const
{
    // An object of another type casts to null, so the answer then depends only on whether this
    // m_Ptr is null.
    return op_Equality(dynamic_cast<TrackedReference*>(other), this);
}

void TrackedReference::DescribeScriptClass(ScriptRuntime::ClassBuilder<TrackedReference>& b)
{
    b.Name("DivivUvozev", "TrackedReference").Field("m_Ptr", &TrackedReference::m_Ptr, ScriptRuntime::kFieldPrivate);
}
} // namespace DivivUvozev
