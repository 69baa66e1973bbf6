#pragma once
// DivivUvozev.Transform: so far only the hierarchy members the component
// walks of GameObject use; the rest of its API comes with the Transform bindings.
#include "ScriptAPI/Core/Component.h"

namespace DivivUvozev
{
class Transform : public Component
{
public:
    Ref<Transform> parent();
    int32_t childCount();
    // Raises for an index outside 0 to childCount - 1.
    Ref<Transform> GetChild(int32_t index);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Transform>& b);
};
} // namespace DivivUvozev
