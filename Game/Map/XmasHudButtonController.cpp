/*
 * Picks both the button's sprite and its tap action from the loaded scene's name. The sprite is
 * set in Start and again after each level load, while a tap reads the name afresh, so no current
 * map is stored here.
 */
#include "Game/Map/XmasHudButtonController.h"

#include "Game/Kit/KitText.h"
#include "Game/Screens/InstantiateGUIPrefab.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/UI/Core/Image.h"

void XmasHudButtonController::OnLevelWasLoaded(int32_t levelId)
{
    DivivUvozev::Debug::Log(KitText::Join("LEVEL CHANGED", levelId));
    ChangeSprite();
}

Ref<DivivUvozev::Sprite> XmasHudButtonController::SpriteForScene(const std::string& scene) const
{
    if (scene == XMAS)
        return ToNormalMapSprite;
    // The loading scene shares the world map's sprite, although OnClick does nothing there.
    if (scene == MAP || scene == kLoadingScene)
        return ToXmasMapSprite;
    return nullptr;
}

void XmasHudButtonController::ChangeSprite()
{
    const std::string scene = KitText::Of(DivivUvozev::Application::loadedLevelName());
    DivivUvozev::Debug::Log(KitText::Join("SPRITE CHANGED", scene));
    // Keeps the null that SpriteForScene returns for other scenes from reaching the image, which
    // so keeps its last sprite. A scene added there must be added here too.
    if (scene != XMAS && scene != MAP && scene != kLoadingScene)
        return;
    if (Ref<DivivUvozev::UI::Image> image = GetComponent<DivivUvozev::UI::Image>())
        image->set_sprite(SpriteForScene(scene));
}

void XmasHudButtonController::OnClick()
{
    const std::string scene = KitText::Of(DivivUvozev::Application::loadedLevelName());
    // The world map is not left directly: the popup's own button, ToXmasButtonController, loads
    // the seasonal scene.
    if (scene == MAP)
        InstantiateGUIPrefab::CreatePrefab(System::String::New("ToXmasPopup"));
    else if (scene == XMAS)
        DivivUvozev::Application::LoadLevel(System::String::New(MAP));
}

void XmasHudButtonController::DescribeScriptClass(ScriptRuntime::ClassBuilder<XmasHudButtonController>& b)
{
    using X = XmasHudButtonController;
    b.Name("", "XmasHudButtonController")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("ToXmasMapSprite", &X::ToXmasMapSprite, ScriptRuntime::kFieldPublic)
        .Field("ToNormalMapSprite", &X::ToNormalMapSprite, ScriptRuntime::kFieldPublic)
        .Method<&X::Start>("Start")
        .Method<&X::OnLevelWasLoaded>("OnLevelWasLoaded")
        .Method<&X::OnClick>("OnClick");
}
