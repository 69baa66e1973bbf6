// Natives of DivivUvozev.Behaviour.
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "ScriptAPI/Core/Behaviour.h"

namespace
{
namespace S = DivivUvozev;

bool GetEnabled(S::Behaviour* self) { return ScriptingObjectToChecked<::Behaviour>(self).GetEnabled(); }
void SetEnabled(S::Behaviour* self, bool value) { ScriptingObjectToChecked<::Behaviour>(self).SetEnabled(value); }
bool GetIsActiveAndEnabled(S::Behaviour* self) { return ScriptingObjectToChecked<::Behaviour>(self).IsAddedToManager(); }
} // namespace

void RegisterBehaviourBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Behaviour::get_enabled", &GetEnabled},
        {"DivivUvozev.Behaviour::set_enabled", &SetEnabled},
        {"DivivUvozev.Behaviour::get_isActiveAndEnabled", &GetIsActiveAndEnabled},
    };
    RegisterInternalCalls(calls);
}
