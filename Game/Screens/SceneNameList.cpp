/*
 * Compares the loaded scene's name with the list entries one by one and stops at the first exact
 * match; case counts.
 */
#include "Game/Screens/SceneNameList.h"

#include "Game/Kit/KitText.h"
#include "ScriptAPI/Core/Application.h"

bool SceneNameList::ContainsLoadedScene(const System::ArrayOf<Ref<System::String>>& sceneNames)
{
    if (!sceneNames.Get())
        return false;
    const std::string loaded = KitText::Of(DivivUvozev::Application::loadedLevelName());
    for (const Ref<System::String>& name : sceneNames)
        if (name.Get() && name->ToUTF8() == loaded)
            return true;
    return false;
}
