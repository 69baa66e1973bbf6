/*
 * Loads a named screen prefab, makes an instance of it and hangs it under the canvas.
 */
#include "Game/Screens/InstantiateGUIPrefab.h"

#include "Game/Kit/KitText.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"

void InstantiateGUIPrefab::CreatePrefab(Ref<System::String> name)
{
    Ref<DivivUvozev::GameObject> canvas = DivivUvozev::GameObject::Find(System::String::New("Canvas"));
    // Checked before anything is loaded, so no screen is left in the scene without a parent.
    if (!canvas.Get())
        return;
    Ref<DivivUvozev::Object> prefab =
        DivivUvozev::Resources::Load(System::String::New("Prefabs/GUI/" + KitText::Of(name)));
    Ref<DivivUvozev::GameObject> screen = DivivUvozev::As<DivivUvozev::GameObject>(DivivUvozev::Object::Instantiate(prefab));
    // The cast gives null when the instance is not a game object, and the parenting is then
    // skipped.
    if (screen.Get())
        screen->transform()->SetParent(canvas->transform(), false);
}

void InstantiateGUIPrefab::DescribeScriptClass(ScriptRuntime::ClassBuilder<InstantiateGUIPrefab>& b)
{
    b.Name("", "InstantiateGUIPrefab")
        .Method<&InstantiateGUIPrefab::CreatePrefab>("CreatePrefab")
        .Method<&InstantiateGUIPrefab::Create>("Create");
}
