// Indexers, exact equality, hashes and text of Vector2, Vector3 and Vector4,
// and the one internal call of the vectors.
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/CompositeFormat.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Math/InternalCall.h"
#include "ScriptAPI/Math/MathInternalCalls.h"
#include "ScriptAPI/Math/MathText.h"
#include "ScriptAPI/Math/ValueHash.h"
#include "ScriptAPI/Math/Vector4.h"

namespace DivivUvozev
{
namespace
{
// Reached through Vector3::Slerp, which clamps nothing itself and leaves t to the engine.
InternalCall<Vector3(Vector3*, Vector3*, float)> s_VectorSlerp{
    "DivivUvozev.Vector3::INTERNAL_CALL_Slerp(DivivUvozev.Vector3&,DivivUvozev.Vector3&,System.Single)"};

// The noreturn mark lets the default branches below end without a return value, since control does
// not come back from the raise.
[[noreturn]] void RaiseIndex(const char* message) { ScriptRuntime::Raise<System::IndexOutOfRangeException>(message); }
} // namespace

// Returns a reference to the field itself, so v[1] = 3 writes y.
float& Vector2::operator[](int index)
{
    switch (index)
    {
    case 0: return x;
    case 1: return y;
    default: RaiseIndex("Invalid Vector2 index!");
    }
}

bool Vector2::Equals(System::Object* other) const
{
    const Vector2* o = ScriptRuntime::Unbox<Vector2>(other);
    // A null result from Unbox answers false before any field is read. The comparison has no
    // tolerance, so two vectors can satisfy == and still fail here.
    return o && FloatEquals(x, o->x) && FloatEquals(y, o->y);
}

// For (1, 1) this is 0x3F800000 ^ 0xFE000000 = 0xC1800000; the shift keeps equal components from
// cancelling to 0.
int32_t Vector2::GetHashCode() const { return FloatHash(x) ^ HashShl(FloatHash(y), 2); }
Ref<System::String> Vector2::ToString() const { return FormatFloats("({0:F1}, {1:F1})", {x, y}); }

float& Vector3::operator[](int index)
{
    switch (index)
    {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: RaiseIndex("Invalid Vector3 index!");
    }
}

Vector3 Vector3::INTERNAL_CALL_Slerp(Vector3& a, Vector3& b, float t) { return s_VectorSlerp(&a, &b, t); }

bool Vector3::Equals(System::Object* other) const
{
    const Vector3* o = ScriptRuntime::Unbox<Vector3>(other);
    return o && FloatEquals(x, o->x) && FloatEquals(y, o->y) && FloatEquals(z, o->z);
}

int32_t Vector3::GetHashCode() const
{
    // The right shift carries the sign: a z of -1 is 0xBF800000 and contributes 0xEFE00000.
    return FloatHash(x) ^ HashShl(FloatHash(y), 2) ^ HashShr(FloatHash(z), 2);
}

Ref<System::String> Vector3::ToString() const { return FormatFloats("({0:F1}, {1:F1}, {2:F1})", {x, y, z}); }
Ref<System::String> Vector3::ToString(System::String* format) const
{
    // The caller's format is handed on for the components, in place of the fixed F1 of the other
    // overload.
    return FormatFloatsEach("({0}, {1}, {2})", format, {x, y, z});
}

// The switch names each field instead of stepping a pointer from x, so a bad index raises before
// any memory is touched.
float& Vector4::operator[](int index)
{
    switch (index)
    {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: RaiseIndex("Invalid Vector4 index!");
    }
}

bool Vector4::Equals(System::Object* other) const
{
    const Vector4* o = ScriptRuntime::Unbox<Vector4>(other);
    return o && FloatEquals(x, o->x) && FloatEquals(y, o->y) && FloatEquals(z, o->z) && FloatEquals(w, o->w);
}

// With w = 0 the last term vanishes, and the hash equals that of the Vector3 with the same x, y
// and z.
int32_t Vector4::GetHashCode() const { return Hash4(x, y, z, w); }
Ref<System::String> Vector4::ToString() const
{
    return FormatFloats("({0:F1}, {1:F1}, {2:F1}, {3:F1})", {x, y, z, w});
}

namespace
{
// A further internal call of the vectors has to be added here to appear in the returned list.
InternalCallSlot* const kVectorsSlots[] = {&s_VectorSlerp};
} // namespace

InternalCallList VectorInternalCalls() { return kVectorsSlots; }
} // namespace DivivUvozev
