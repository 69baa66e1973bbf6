/*
 * Unboxes the value a layout option carries, as a float or an int, and registers the option class
 * and its two private fields with the script runtime.
 */
#include "ScriptAPI/IMGUI/GUILayoutOption.h"
#include "Platform/ScriptRuntime/Boxed.h"

namespace DivivUvozev
{
namespace
{
template <class T>
T UnboxOptionValue(const Ref<System::Object>& value)
{
    // The arrow raises on a null reference, so Unbox and GetClass below get a real object.
    System::Object* box = value.operator->();
    const T* unboxed = ScriptRuntime::Unbox<T>(box);
    if (!unboxed)
        ScriptRuntime::ThrowInvalidCast(box->GetClass(), ScriptRuntime::ClassOf<T>());
    return *unboxed;
}
} // namespace

float GUILayoutOption::FloatValue() const { return UnboxOptionValue<float>(value); }
int32_t GUILayoutOption::IntValue() const { return UnboxOptionValue<int32_t>(value); }

void GUILayoutOption::DescribeScriptClass(ScriptRuntime::ClassBuilder<GUILayoutOption>& b)
{
    b.Name("DivivUvozev", "GUILayoutOption")
        .Field("type", &GUILayoutOption::type, ScriptRuntime::kFieldPrivate)
        .Field("value", &GUILayoutOption::value, ScriptRuntime::kFieldPrivate);
}
} // namespace DivivUvozev
