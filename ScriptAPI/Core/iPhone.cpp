#include "ScriptAPI/Core/iPhone.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
namespace
{
InternalCall<iPhoneGeneration()> s_GetGeneration{"DivivUvozev.iPhone::get_generation()"};

InternalCallSlot* const kSlots[] = {&s_GetGeneration};
} // namespace

InternalCallList IPhoneInternalCalls() { return kSlots; }

iPhoneGeneration iPhone::generation() { return s_GetGeneration(); }

void iPhone::DescribeScriptClass(ScriptRuntime::ClassBuilder<iPhone>& b)
{
    b.Name("DivivUvozev", "iPhone").Method<&iPhone::generation>("get_generation");
}
} // namespace DivivUvozev
