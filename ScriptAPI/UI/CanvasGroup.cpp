/*
 * Reads and writes the group's flags through native call slots, keeping no copy of them in this
 * class. The raycast filter method is built on the same blocksRaycasts call, so a change on the
 * native side shows at the next raycast.
 */
#include "ScriptAPI/UI/CanvasGroup.h"
#include "ScriptAPI/UI/UIInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<bool(CanvasGroup*)> s_GetInteractable{"DivivUvozev.CanvasGroup::get_interactable()"};
InternalCall<void(CanvasGroup*, bool)> s_SetInteractable{"DivivUvozev.CanvasGroup::set_interactable(System.Boolean)"};
InternalCall<bool(CanvasGroup*)> s_GetBlocksRaycasts{"DivivUvozev.CanvasGroup::get_blocksRaycasts()"};
InternalCall<bool(CanvasGroup*)> s_GetIgnoreParentGroups{"DivivUvozev.CanvasGroup::get_ignoreParentGroups()"};

// In the order the natives are registered.
InternalCallSlot* const kCanvasGroupSlots[] = {&s_GetInteractable, &s_SetInteractable, &s_GetBlocksRaycasts,
                                               &s_GetIgnoreParentGroups};
} // namespace

InternalCallList CanvasGroupInternalCalls() { return kCanvasGroupSlots; }

bool CanvasGroup::interactable() { return s_GetInteractable(this); }
void CanvasGroup::set_interactable(bool value) { s_SetInteractable(this, value); }
bool CanvasGroup::blocksRaycasts() { return s_GetBlocksRaycasts(this); }
bool CanvasGroup::ignoreParentGroups() { return s_GetIgnoreParentGroups(this); }

void CanvasGroup::DescribeScriptClass(ScriptRuntime::ClassBuilder<CanvasGroup>& b)
{
    // Implements declares the interface to the script runtime; the C++ base class separately
    // serves the raycasters' dynamic_cast. Both are needed for the filter to be found from either
    // side.
    b.Name("DivivUvozev", "CanvasGroup").Base<Behaviour>().Implements<ICanvasRaycastFilter::Interface>()
        .Method<&CanvasGroup::IsRaycastLocationValid>("IsRaycastLocationValid");
}
} // namespace DivivUvozev
