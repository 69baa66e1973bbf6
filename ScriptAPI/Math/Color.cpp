/*
 * Gives Color its channel-by-channel equality, its hash and a text with three decimals, and
 * Color32 a text of its byte values.
 */
#include "ScriptAPI/Math/Color.h"
#include <string>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/CompositeFormat.h"
#include "ScriptAPI/Math/MathText.h"
#include "ScriptAPI/Math/ValueHash.h"

namespace DivivUvozev
{
bool Color::Equals(System::Object* other) const
{
    const Color* o = ScriptRuntime::Unbox<Color>(other);
    // The null test comes first, so a failed unboxing ends the expression before o is read.
    return o && FloatEquals(r, o->r) && FloatEquals(g, o->g) && FloatEquals(b, o->b) && FloatEquals(a, o->a);
}

// Hashes the same four channels that Equals compares; keep the two in step.
int32_t Color::GetHashCode() const { return Hash4(r, g, b, a); }
Ref<System::String> Color::ToString() const { return FormatFloats("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", {r, g, b, a}); }

Ref<System::String> Color32::ToString() const
{
    // The boxes array holds the references, so it must outlive the raw pointers taken from it
    // below.
    Ref<System::Object> boxes[] = {ScriptRuntime::Box(r), ScriptRuntime::Box(g), ScriptRuntime::Box(b), ScriptRuntime::Box(a)};
    System::Object* arguments[] = {boxes[0].Get(), boxes[1].Get(), boxes[2].Get(), boxes[3].Get()};
    return System::String::New(ScriptRuntime::FormatComposite("RGBA({0}, {1}, {2}, {3})", arguments));
}
} // namespace DivivUvozev
