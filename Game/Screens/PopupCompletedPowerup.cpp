/*
 * Fills the panel for an unlocked power-up in two steps: first the description, then the picture
 * borrowed from the power-up's prefab. It runs once, at Start, and leaves early if there is
 * nothing to show or the prefab cannot be loaded.
 */
#include "Game/Screens/PopupCompletedPowerup.h"

#include "Game/Classroom/GameController.h"
#include "Game/Kit/KitText.h"
#include "Game/Screens/RequiredObject.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Resources.h"

void PopupCompletedPowerup::Start()
{
    GameController& controller = RequiredObject(GameController::GetInstance());
    const Ref<System::String> description = controller.get_UnlockedPowerupDescription();
    // An empty description is the sign that no power-up was unlocked.
    if (KitText::Of(description).empty())
        return;
    RequiredObject(GetComponentInChildren<DivivUvozev::TextMesh>()).set_text(description);
    // The name becomes part of the path, so it must match the prefab's: a name of "X" loads
    // "Prefabs/PowerUps/PowerUp-X".
    const std::string prefab = "Prefabs/PowerUps/PowerUp-" + KitText::Of(controller.get_UnlockedPowerupName());
    Ref<DivivUvozev::Object> loaded = DivivUvozev::Resources::Load(System::String::New(prefab));
    // The description is already set by now, so a missing prefab leaves the new text beside the
    // authored picture.
    if (!loaded)
    {
        DivivUvozev::Debug::LogError(System::String::New("PopupCompletedPowerup: no prefab " + prefab));
        return;
    }
    // The instance only lends its picture.
    Ref<DivivUvozev::GameObject> instance = DivivUvozev::As<DivivUvozev::GameObject>(DivivUvozev::Object::Instantiate(loaded));
    Ref<DivivUvozev::SpriteRenderer> picture = RequiredObject(instance).GetComponent<DivivUvozev::SpriteRenderer>();
    RequiredObject(image).set_sprite(RequiredObject(picture).sprite());
    // Comes after the sprite has been handed to image; otherwise the copy would stay in the scene.
    DivivUvozev::Object::Destroy(instance);
}

void PopupCompletedPowerup::DescribeScriptClass(ScriptRuntime::ClassBuilder<PopupCompletedPowerup>& b)
{
    b.Name("", "PopupCompletedPowerup")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("descriptionTxt", &PopupCompletedPowerup::descriptionTxt)
        .Field("image", &PopupCompletedPowerup::image)
        .Method<&PopupCompletedPowerup::Start>("Start");
}
