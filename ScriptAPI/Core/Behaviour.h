#pragma once
// DivivUvozev.Behaviour: a component that can be switched on and off.
#include "ScriptAPI/Core/Component.h"

namespace DivivUvozev
{
class Behaviour : public Component
{
public:
    bool enabled();
    void set_enabled(bool value);
    // Enabled and its game object active in the hierarchy.
    bool isActiveAndEnabled();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Behaviour>& b);
};
} // namespace DivivUvozev
