/*
 * Finds or makes a control's state object in one map keyed by control ID. On a miss, the new
 * object is created and constructed before it takes the slot, so a failed creation leaves the
 * earlier entry as it was.
 */
#include "ScriptAPI/IMGUI/GUIStateObjects.h"
#include <unordered_map>
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace DivivUvozev
{
namespace
{
// The state objects by control ID; emptied by ResetStatics() below.
std::unordered_map<int32_t, Ref<System::Object>> s_StateCache;

Ref<System::Object> NewInstance(ScriptRuntime::Class* klass)
{
    if (!klass->create || (klass->flags & (ScriptRuntime::kClassAbstract | ScriptRuntime::kClassInterface)))
        ScriptRuntime::Raise<System::MissingMethodException>("Cannot create an instance of " + klass->FullName() + ".");
    Ref<System::Object> object(klass->create(), ScriptRuntime::kAdopt);
    ScriptRuntime::RunScriptConstructors(*object);
    return object;
}
} // namespace

Ref<System::Object> GUIStateObjects::GetStateObject(System::Type* t, int32_t controlID)
{
    if (!t)
        ScriptRuntime::Raise<System::ArgumentNullException>("Value cannot be null.\nParameter name: type");
    // The reference outlives a constructor below that adds entries, because unordered_map keeps
    // element references valid across a rehash. A new ID gives an empty slot, which the next test
    // treats as a miss.
    Ref<System::Object>& slot = s_StateCache[controlID];
    if (slot.Get() && slot->GetClass() == t->Described())
        return slot;
    slot = NewInstance(t->Described());
    return slot;
}

void GUIStateObjects::ResetStatics() { s_StateCache.clear(); }

void GUIStateObjects::DescribeScriptClass(ScriptRuntime::ClassBuilder<GUIStateObjects>& b)
{
    b.Name("DivivUvozev", "GUIStateObjects").Method<&GUIStateObjects::GetStateObject>("GetStateObject");
}
} // namespace DivivUvozev
