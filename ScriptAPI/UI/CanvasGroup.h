#pragma once
// DivivUvozev.CanvasGroup: fades, disables and hides from raycasts the UI
// below it. Its raycast filter answers blocksRaycasts for every point.
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/UI/CanvasRaycastFilter.h"

namespace DivivUvozev
{
class CanvasGroup : public Behaviour, public ICanvasRaycastFilter
{
public:
    bool interactable();
    void set_interactable(bool value);
    bool blocksRaycasts();
    bool ignoreParentGroups();

    bool IsRaycastLocationValid(Vector2, Ref<Camera>) override { return blocksRaycasts(); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CanvasGroup>& b);
};
} // namespace DivivUvozev
