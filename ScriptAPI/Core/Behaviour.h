#pragma once
// DivivUvozev.Behaviour: a component that can be switched on and off. Its
// members are read every frame, so they call their slots inline.
#include "ScriptAPI/Core/Component.h"
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
class Behaviour;

namespace BehaviourCalls
{
inline InternalCall<bool(Behaviour*)> getEnabled{"DivivUvozev.Behaviour::get_enabled()"};
inline InternalCall<void(Behaviour*, bool)> setEnabled{"DivivUvozev.Behaviour::set_enabled(System.Boolean)"};
inline InternalCall<bool(Behaviour*)> getIsActiveAndEnabled{"DivivUvozev.Behaviour::get_isActiveAndEnabled()"};
} // namespace BehaviourCalls

class Behaviour : public Component
{
public:
    bool enabled() { return BehaviourCalls::getEnabled(this); }
    void set_enabled(bool value) { BehaviourCalls::setEnabled(this, value); }
    // Enabled and its game object active in the hierarchy.
    bool isActiveAndEnabled() { return BehaviourCalls::getIsActiveAndEnabled(this); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Behaviour>& b);
};
} // namespace DivivUvozev
