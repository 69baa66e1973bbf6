#pragma once
// DivivUvozev.EventSystems.UIBehaviour: the base of every UI component. The
// engine messages a UI component may hear are overridable no-ops here, so a
// derived component overrides any of them and may call the base safely.
#include "ScriptAPI/Core/MonoBehaviour.h"

namespace DivivUvozev::EventSystems
{
class UIBehaviour : public MonoBehaviour
{
public:
    // Enabled, active and enabled, and active in the hierarchy: asked in that order.
    virtual bool IsActive();
    // The engine object behind this component is gone.
    bool IsDestroyed() { return IsScriptNull(); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnBeforeTransformParentChanged() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnDidApplyAnimationProperties() {}
    virtual void OnCanvasGroupChanged() {}
    virtual void OnCanvasHierarchyChanged() {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UIBehaviour>& b);
};
} // namespace DivivUvozev::EventSystems
