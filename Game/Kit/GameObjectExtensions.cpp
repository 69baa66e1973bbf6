#include "Game/Kit/GameObjectExtensions.h"

#include "ScriptAPI/Core/Transform.h"

void GameObjectExtensions::SetChildrenActive(Ref<DivivUvozev::GameObject> go, bool active)
{
    if (go == nullptr)
        return;
    // The count is read again before each step: switching a child may run
    // scripts that change the hierarchy, or destroy the object itself.
    for (int32_t i = 0; i < go->transform()->childCount(); ++i)
    {
        Ref<DivivUvozev::Transform> child = go->transform()->GetChild(i);
        if (child != nullptr && child->gameObject() != nullptr)
            child->gameObject()->SetActive(active);
        if (go == nullptr)
            return;
    }
}

void GameObjectExtensions::DescribeScriptClass(ScriptRuntime::ClassBuilder<GameObjectExtensions>& b)
{
    b.Name("", "GameObjectExtensions").Method<&GameObjectExtensions::SetChildrenActive>("SetChildrenActive");
}
