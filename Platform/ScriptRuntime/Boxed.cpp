#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/RuntimeState.h"

namespace ScriptRuntime
{
// Boolean boxes are shared: two per process.
Ref<System::Object> BoxedBoolean(bool value)
{
    SharedObjects& shared = State().shared;
    std::call_once(shared.booleansOnce, [&shared] {
        for (bool v : {false, true})
        {
            auto* box = new Boxed<bool>(v);
            Adopt(*box, ClassOf<bool>());
            shared.booleans[v ? 1 : 0] = Ref<System::Object>(box, kAdopt);
        }
    });
    return shared.booleans[value ? 1 : 0];
}
} // namespace ScriptRuntime
