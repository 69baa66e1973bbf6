/*
 * Start decides once, from the saved progress, whether the button is open; OnClick loads the
 * seasonal scene and destroys the popup's root object. Nothing here repeats the check, so progress
 * made after Start does not change the button.
 */
#include "Game/Map/ToXmasButtonController.h"

#include "Game/Data/PersistenceManager.h"
#include "Game/Map/XmasHudButtonController.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/UI/Core/Image.h"

void ToXmasButtonController::Start()
{
    button = GetComponent<DivivUvozev::UI::Button>();
    // The comparison is strict: with LevelToComplete at its default of 15, an open level of 15
    // stays locked and 16 unlocks. The unlocked path leaves the button and image as the scene set
    // them.
    if (IsUnlocked(PersistenceManager::Instance()->MaxOpenNoneFinishedLevel(), LevelToComplete))
        return;
    if (button)
        button->set_interactable(false);
    if (Ref<DivivUvozev::UI::Image> image = GetComponent<DivivUvozev::UI::Image>())
        image->set_sprite(lockedSprite);
}

void ToXmasButtonController::OnClick()
{
    DivivUvozev::Application::LoadLevel(System::String::New(XmasHudButtonController::XMAS));
    if (root)
        DivivUvozev::Object::Destroy(root);
}

void ToXmasButtonController::DescribeScriptClass(ScriptRuntime::ClassBuilder<ToXmasButtonController>& b)
{
    using T = ToXmasButtonController;
    b.Name("", "ToXmasButtonController")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("lockedSprite", &T::lockedSprite, ScriptRuntime::kFieldPublic)
        .Field("button", &T::button, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("root", &T::root, ScriptRuntime::kFieldPublic)
        .Field("LevelToComplete", &T::LevelToComplete, ScriptRuntime::kFieldPublic)
        .Method<&T::Start>("Start")
        .Method<&T::OnClick>("OnClick");
}
