/*
 * Destroys the UI's engine objects at once or deferred, chosen by play state in one method and by
 * editor or player in the other.
 */
#include "ScriptAPI/UIBase/Misc.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

namespace DivivUvozev::UI
{
void Misc::Destroy(Ref<Object> obj)
{
    if (obj == nullptr)
        return;
    if (!Application::isPlaying())
    {
        Object::DestroyImmediate(obj);
        return;
    }
    // Unparenting first makes the parent's child count drop now, not when the deferred destruction
    // runs.
    if (Ref<GameObject> gameObject = As<GameObject>(obj); gameObject.Get())
        gameObject->transform()->set_parent(nullptr);
    Object::Destroy(obj);
}

void Misc::DestroyImmediate(Ref<Object> obj)
{
    if (obj == nullptr)
        return;
    if (Application::isEditor())
        Object::DestroyImmediate(obj);
    else
        Object::Destroy(obj);
}
} // namespace DivivUvozev::UI
