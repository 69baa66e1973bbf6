// Bounds and Ray: exact equality, hashes, text and the box queries' slots.
#include "ScriptAPI/Math/Bounds.h"
#include <string>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/CompositeFormat.h"
#include "ScriptAPI/Math/MathInternalCalls.h"
#include "ScriptAPI/Math/ValueHash.h"

namespace DivivUvozev
{
namespace
{
// A slot's lookup string and its template signature describe the same call, so they have to be
// changed together. By-reference script parameters (&) appear as pointers in the signature.
InternalCall<bool(Bounds*, Vector3*)> s_Contains{
    "DivivUvozev.Bounds::INTERNAL_CALL_Internal_Contains(DivivUvozev.Bounds&,DivivUvozev.Vector3&)"};
InternalCall<float(Bounds*, Vector3*)> s_SqrDistance{
    "DivivUvozev.Bounds::INTERNAL_CALL_Internal_SqrDistance(DivivUvozev.Bounds&,DivivUvozev.Vector3&)"};
InternalCall<bool(Ray*, Bounds*, float*)> s_IntersectRay{
    "DivivUvozev.Bounds::INTERNAL_CALL_Internal_IntersectRay(DivivUvozev.Ray&,DivivUvozev.Bounds&,System.Single&)"};

// Taking both Refs by value keeps the two objects referenced while the raw pointers in the
// argument array are being read.
Ref<System::String> FormatPair(std::string_view format, Ref<System::Object> a, Ref<System::Object> b)
{
    System::Object* arguments[] = {a.Get(), b.Get()};
    return System::String::New(ScriptRuntime::FormatComposite(format, arguments));
}
} // namespace

bool Bounds::INTERNAL_CALL_Internal_Contains(Bounds& m, Vector3& point) { return s_Contains(&m, &point); }
float Bounds::INTERNAL_CALL_Internal_SqrDistance(Bounds& m, Vector3& point) { return s_SqrDistance(&m, &point); }
bool Bounds::INTERNAL_CALL_Internal_IntersectRay(Ray& ray, Bounds& bounds, float& distance)
{
    return s_IntersectRay(&ray, &bounds, &distance);
}

bool Bounds::Equals(System::Object* other) const
{
    // A null result from Unbox makes the answer false before any member is read.
    const Bounds* o = ScriptRuntime::Unbox<Bounds>(other);
    if (!o)
        return false;
    // Vector3::Equals takes an object, hence the boxing of each member. The header's operator==
    // goes through Vector3's own == instead, so a change to one test does not reach the other.
    return m_Center.Equals(ScriptRuntime::Box(o->m_Center).Get()) && m_Extents.Equals(ScriptRuntime::Box(o->m_Extents).Get());
}

// The shift keeps the two hashes from cancelling when centre and extents are equal. Use the same
// members here as in Equals, so that equal boxes hash alike.
int32_t Bounds::GetHashCode() const { return m_Center.GetHashCode() ^ HashShl(m_Extents.GetHashCode(), 2); }

Ref<System::String> Bounds::ToString() const
{
    // The boxed vectors print through the text hook that RegisterMathClasses sets for Vector3.
    return FormatPair("Center: {0}, Extents: {1}", ScriptRuntime::Box(m_Center), ScriptRuntime::Box(m_Extents));
}

Ref<System::String> Bounds::ToString(System::String* format) const
{
    // The caller's format is applied to each vector first, and the finished strings are then
    // inserted.
    return FormatPair("Center: {0}, Extents: {1}", m_Center.ToString(format), m_Extents.ToString(format));
}

Ref<System::String> Ray::ToString() const
{
    return FormatPair("Origin: {0}, Dir: {1}", ScriptRuntime::Box(m_Origin), ScriptRuntime::Box(m_Direction));
}

namespace
{
// A new slot has to be added here as well, or CheckMathInternalCalls does not test it.
InternalCallSlot* const kBoundsSlots[] = {&s_Contains, &s_SqrDistance, &s_IntersectRay};
} // namespace

InternalCallList BoundsInternalCalls() { return kBoundsSlots; }
} // namespace DivivUvozev
