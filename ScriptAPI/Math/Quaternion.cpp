/*
 * Carries the quaternion's trigonometric operations to the engine, and gives the type its boxed
 * equality, hash and text. A public operation in the header passes its own copies to an
 * INTERNAL_CALL_ function here, which hands their addresses to the matching slot. The slots are
 * also gathered in one table, which QuaternionInternalCalls returns. Script-facing angles are in
 * degrees, while the two Euler slots work in radians, so the conversion happens on this side of
 * the call.
 */
#include "ScriptAPI/Math/Quaternion.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "ScriptAPI/Math/AngleConversion.h"
#include "ScriptAPI/Math/MathInternalCalls.h"
#include "ScriptAPI/Math/MathText.h"
#include "ScriptAPI/Math/ValueHash.h"

namespace DivivUvozev
{
namespace
{
// The template signature must agree with the text of the name: a by-reference script parameter,
// marked &, is a pointer here, and System.Single is a float.
InternalCall<Quaternion(float, Vector3*)> s_QuaternionAngleAxis{
    "DivivUvozev.Quaternion::INTERNAL_CALL_AngleAxis(System.Single,DivivUvozev.Vector3&)"};
InternalCall<Quaternion(Vector3*, Vector3*)> s_QuaternionLookRotation{
    "DivivUvozev.Quaternion::INTERNAL_CALL_LookRotation(DivivUvozev.Vector3&,DivivUvozev.Vector3&)"};
InternalCall<Quaternion(Quaternion*, Quaternion*, float)> s_QuaternionSlerp{
    "DivivUvozev.Quaternion::INTERNAL_CALL_Slerp(DivivUvozev.Quaternion&,DivivUvozev.Quaternion&,System.Single)"};
InternalCall<Quaternion(Quaternion*)> s_QuaternionInverse{"DivivUvozev.Quaternion::INTERNAL_CALL_Inverse(DivivUvozev.Quaternion&)"};
InternalCall<Vector3(Quaternion*)> s_QuaternionToEulerRad{
    "DivivUvozev.Quaternion::INTERNAL_CALL_Internal_ToEulerRad(DivivUvozev.Quaternion&)"};
InternalCall<Quaternion(Vector3*)> s_QuaternionFromEulerRad{
    "DivivUvozev.Quaternion::INTERNAL_CALL_Internal_FromEulerRad(DivivUvozev.Vector3&)"};
} // namespace

Quaternion Quaternion::LookRotation(Vector3 forward)
{
    // The binding takes a non-const reference, so the temporary from Vector3::up() needs a named
    // local.
    Vector3 up = Vector3::up();
    return INTERNAL_CALL_LookRotation(forward, up);
}

// Scaling comes after the call here and before it in Euler, since the engine side speaks radians:
// a returned pi/2 reads as about 90 degrees.
Vector3 Quaternion::eulerAngles() const { return Internal_ToEulerRad(*this) * kScriptRadToDeg; }
Quaternion Quaternion::Euler(Vector3 euler) { return Internal_FromEulerRad(euler * kScriptDegToRad); }

Quaternion Quaternion::INTERNAL_CALL_AngleAxis(float angle, Vector3& axis) { return s_QuaternionAngleAxis(angle, &axis); }
Quaternion Quaternion::INTERNAL_CALL_LookRotation(Vector3& forward, Vector3& up) { return s_QuaternionLookRotation(&forward, &up); }
Quaternion Quaternion::INTERNAL_CALL_Slerp(Quaternion& a, Quaternion& b, float t) { return s_QuaternionSlerp(&a, &b, t); }
Quaternion Quaternion::INTERNAL_CALL_Inverse(Quaternion& q) { return s_QuaternionInverse(&q); }
Vector3 Quaternion::INTERNAL_CALL_Internal_ToEulerRad(Quaternion& q) { return s_QuaternionToEulerRad(&q); }
Quaternion Quaternion::INTERNAL_CALL_Internal_FromEulerRad(Vector3& euler) { return s_QuaternionFromEulerRad(&euler); }

bool Quaternion::Equals(System::Object* other) const
{
    const Quaternion* o = ScriptRuntime::Unbox<Quaternion>(other);
    // Compares field by field, so q and -q differ although they stand for the same rotation; two
    // NaN fields match.
    return o && FloatEquals(x, o->x) && FloatEquals(y, o->y) && FloatEquals(z, o->z) && FloatEquals(w, o->w);
}

// The identity hashes to 0x3F800000 >> 1 = 0x1FC00000, as only w contributes.
int32_t Quaternion::GetHashCode() const { return Hash4(x, y, z, w); }
Ref<System::String> Quaternion::ToString() const
{
    return FormatFloats("({0:F1}, {1:F1}, {2:F1}, {3:F1})", {x, y, z, w});
}

namespace
{
// A slot declared above has to be entered here too, or the returned list does not contain it.
InternalCallSlot* const kQuaternionSlots[] = {&s_QuaternionAngleAxis, &s_QuaternionLookRotation, &s_QuaternionSlerp,
                                              &s_QuaternionInverse, &s_QuaternionToEulerRad, &s_QuaternionFromEulerRad};
} // namespace

InternalCallList QuaternionInternalCalls() { return kQuaternionSlots; }
} // namespace DivivUvozev
