/*
 * Lists the Behaviour call slots and describes the class to the script runtime; the members
 * themselves are inline in the header and call through these same slot objects.
 */
#include "ScriptAPI/Core/Behaviour.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCallSlot* const kBehaviourSlots[] = {&BehaviourCalls::getEnabled, &BehaviourCalls::setEnabled,
                                             &BehaviourCalls::getIsActiveAndEnabled};
} // namespace

InternalCallList BehaviourInternalCalls() { return kBehaviourSlots; }

void Behaviour::DescribeScriptClass(ScriptRuntime::ClassBuilder<Behaviour>& b)
{
    b.Name("DivivUvozev", "Behaviour").Base<Component>();
}
} // namespace DivivUvozev
