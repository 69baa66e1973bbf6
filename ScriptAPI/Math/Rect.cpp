/*
 * Gives a boxed rectangle field-wise equality, a hash and a text form.
 */
#include "ScriptAPI/Math/Rect.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "ScriptAPI/Math/MathText.h"
#include "ScriptAPI/Math/ValueHash.h"

namespace DivivUvozev
{
bool Rect::Equals(System::Object* other) const
{
    const Rect* o = ScriptRuntime::Unbox<Rect>(other);
    return o && FloatEquals(x(), o->x()) && FloatEquals(y(), o->y()) && FloatEquals(width(), o->width()) &&
           FloatEquals(height(), o->height());
}

// Width comes second, so it is the field shifted left by 2; putting the arguments in field order
// would change the hashes.
int32_t Rect::GetHashCode() const { return Hash4(x(), width(), y(), height()); }

Ref<System::String> Rect::ToString() const
{
    return FormatFloats("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", {x(), y(), width(), height()});
}
} // namespace DivivUvozev
