#include "Platform/ScriptRuntime/Boxed.h"

namespace ScriptRuntime
{
// Boolean boxes are shared: two per process.
Ref<System::Object> BoxedBoolean(bool value)
{
    auto make = [](bool v) {
        auto* box = new Boxed<bool>(v);
        Adopt(*box, ClassOf<bool>());
        return Ref<System::Object>(box, kAdopt);
    };
    static Ref<System::Object> boxes[2] = {make(false), make(true)};
    return boxes[value ? 1 : 0];
}
} // namespace ScriptRuntime
