#include "ScriptAPI/Core/Behaviour.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"
#include "ScriptAPI/Core/InternalCall.h"

namespace DivivUvozev
{
namespace
{
InternalCall<bool(Behaviour*)> s_GetEnabled{"DivivUvozev.Behaviour::get_enabled()"};
InternalCall<void(Behaviour*, bool)> s_SetEnabled{"DivivUvozev.Behaviour::set_enabled(System.Boolean)"};
InternalCall<bool(Behaviour*)> s_GetIsActiveAndEnabled{"DivivUvozev.Behaviour::get_isActiveAndEnabled()"};

InternalCallSlot* const kSlots[] = {&s_GetEnabled, &s_SetEnabled, &s_GetIsActiveAndEnabled};
} // namespace

InternalCallList BehaviourInternalCalls() { return kSlots; }

bool Behaviour::enabled() { return s_GetEnabled(this); }
void Behaviour::set_enabled(bool value) { s_SetEnabled(this, value); }
bool Behaviour::isActiveAndEnabled() { return s_GetIsActiveAndEnabled(this); }

void Behaviour::DescribeScriptClass(ScriptRuntime::ClassBuilder<Behaviour>& b)
{
    b.Name("DivivUvozev", "Behaviour").Base<Component>();
}
} // namespace DivivUvozev
