/*
 * Answers whether a UI component is active and describes the UIBehaviour base class, with its
 * messages, to the script runtime.
 */
#include "ScriptAPI/UIBase/UIBehaviour.h"
#include "ScriptAPI/Core/GameObject.h"

namespace DivivUvozev::EventSystems
{
bool UIBehaviour::IsActive()
{
    // The component's own flag comes first, so a disabled one is answered without asking for its
    // game object.
    return enabled() && isActiveAndEnabled() && gameObject()->activeInHierarchy();
}

void UIBehaviour::DescribeScriptClass(ScriptRuntime::ClassBuilder<UIBehaviour>& b)
{
    // A pointer to a virtual member calls the override, so HeardMessages hears its messages
    // without listing methods of its own. A message added to the class needs a row here to be
    // known by name.
    b.Name("DivivUvozev.EventSystems", "UIBehaviour")
        .Base<MonoBehaviour>()
        .Flags(ScriptRuntime::kClassAbstract)
        .Method<&UIBehaviour::Awake>("Awake")
        .Method<&UIBehaviour::OnEnable>("OnEnable")
        .Method<&UIBehaviour::Start>("Start")
        .Method<&UIBehaviour::OnDisable>("OnDisable")
        .Method<&UIBehaviour::OnDestroy>("OnDestroy")
        .Method<&UIBehaviour::IsActive>("IsActive")
        .Method<&UIBehaviour::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange")
        .Method<&UIBehaviour::OnBeforeTransformParentChanged>("OnBeforeTransformParentChanged")
        .Method<&UIBehaviour::OnTransformParentChanged>("OnTransformParentChanged")
        .Method<&UIBehaviour::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties")
        .Method<&UIBehaviour::OnCanvasGroupChanged>("OnCanvasGroupChanged")
        .Method<&UIBehaviour::OnCanvasHierarchyChanged>("OnCanvasHierarchyChanged")
        .Method<&UIBehaviour::IsDestroyed>("IsDestroyed");
}
} // namespace DivivUvozev::EventSystems
