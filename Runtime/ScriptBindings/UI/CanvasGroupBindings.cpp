// Natives of DivivUvozev.CanvasGroup.
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/UI/UIBindings.h"
#include "Runtime/UI/CanvasGroup.h"
#include "ScriptAPI/UI/CanvasGroup.h"

namespace
{
namespace S = DivivUvozev;

// Gives the engine group behind the script object; the natives below go through it before they
// read or write anything.
UI::CanvasGroup& Self(S::CanvasGroup* self) { return ScriptingObjectToChecked<UI::CanvasGroup>(self); }
bool GetInteractable(S::CanvasGroup* self) { return Self(self).GetInteractable(); }
void SetInteractable(S::CanvasGroup* self, bool value) { Self(self).SetInteractable(value); }
bool GetBlocksRaycasts(S::CanvasGroup* self) { return Self(self).GetBlocksRaycasts(); }
// The getters pass on what the group returns, without combining it with other groups here.
bool GetIgnoreParentGroups(S::CanvasGroup* self) { return Self(self).GetIgnoreParentGroups(); }
} // namespace

void RegisterCanvasGroupBindings()
{
    // Only interactable is registered with a setter; blocksRaycasts and ignoreParentGroups are
    // read-only through these natives. A name must match its script declaration exactly for the
    // call to be found.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.CanvasGroup::get_interactable", &GetInteractable},
        {"DivivUvozev.CanvasGroup::set_interactable", &SetInteractable},
        {"DivivUvozev.CanvasGroup::get_blocksRaycasts", &GetBlocksRaycasts},
        {"DivivUvozev.CanvasGroup::get_ignoreParentGroups", &GetIgnoreParentGroups},
    };
    RegisterInternalCalls(calls);
}
