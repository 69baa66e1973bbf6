/*
 * Switches the interface canvas between screen overlay and world space, with a blocker object
 * shown meanwhile. Start must run first, since BlockUGUI relies on the static guiBlock it stores.
 */
#include "Game/Screens/UGUIController.h"

#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/UI/Canvas.h"

namespace
{
Ref<DivivUvozev::GameObject> FindCanvasObject(const char* name)
{
    return DivivUvozev::GameObject::Find(System::String::New(name));
}
} // namespace

void UGUIController::Start()
{
    // Find sees active objects only, so the reference is taken before the blocker is hidden;
    // BlockUGUI could not look it up later.
    guiBlock = FindCanvasObject("UGUIBlock");
    if (guiBlock != nullptr)
        guiBlock->SetActive(false);
}

void UGUIController::BlockUGUI()
{
    if (guiBlock == nullptr)
        return;
    guiBlock->SetActive(true);
    Ref<DivivUvozev::GameObject> canvas = FindCanvasObject("Canvas");
    if (canvas == nullptr)
        return;
    // Parented before the canvas is moved and scaled, so the blocker follows both changes.
    guiBlock->transform()->SetParent(canvas->transform());
    if (Ref<DivivUvozev::Canvas> component = canvas->GetComponent<DivivUvozev::Canvas>(); component != nullptr)
        component->set_renderMode(DivivUvozev::RenderMode::WorldSpace);
    canvas->transform()->set_position(DivivUvozev::Vector3{0, 0, 0});
    // The factor is 4/3: an aspect of 0.75 gives a height scale of 1, and 0.5625 gives 0.75.
    canvas->transform()->set_localScale(DivivUvozev::Vector3{1, originalAspect * 1.3333334f, 1});
}

void UGUIController::UnBlockUGUI()
{
    // A blocker that is already hidden is not found, so a second call leaves the canvas alone.
    Ref<DivivUvozev::GameObject> block = FindCanvasObject("UGUIBlock");
    if (block == nullptr)
        return;
    block->SetActive(false);
    Ref<DivivUvozev::GameObject> canvas = FindCanvasObject("Canvas");
    if (canvas == nullptr)
        return;
    if (Ref<DivivUvozev::Canvas> component = canvas->GetComponent<DivivUvozev::Canvas>(); component != nullptr)
        component->set_renderMode(DivivUvozev::RenderMode::ScreenSpaceOverlay);
}

void UGUIController::DescribeScriptClass(ScriptRuntime::ClassBuilder<UGUIController>& b)
{
    b.Name("", "UGUIController")
        .Base<DivivUvozev::MonoBehaviour>()
        .StaticField("originalAspect", &UGUIController::originalAspect)
        .StaticField("guiBlock", &UGUIController::guiBlock)
        .Method<&UGUIController::Start>("Start")
        .Method<&UGUIController::BlockUGUI>("BlockUGUI")
        .Method<&UGUIController::UnBlockUGUI>("UnBlockUGUI");
}
