/*
 * Fits the store to the scene it stands in. Start and OnDestroy each ask InLevel anew, which goes
 * by the loaded scene's name, so no state is kept between them.
 */
#include "Game/Screens/UpgraeStoreInLevel.h"

#include "Game/Classroom/GameController.h"
#include "Game/Kit/KitText.h"
#include "Game/Tween/Tween.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/UI/Core/Image.h"

bool UpgraeStoreInLevel::InLevel()
{
    // Every other scene name counts as a level, so a further map scene would have to be added
    // here.
    const std::string scene = KitText::Of(DivivUvozev::Application::loadedLevelName());
    return scene != "MapScene" && scene != "XmasMap";
}

void UpgraeStoreInLevel::Start()
{
    if (InLevel())
    {
        if (Ref<DivivUvozev::UI::Image> backdrop = GetComponent<DivivUvozev::UI::Image>(); backdrop.Get())
            backdrop->set_enabled(false);
        // The tween grows from the current scale, so the scale has to be zero before it starts.
        transform()->set_localScale(DivivUvozev::Vector3(0, 0, 0));
        Tween::Scale(gameObject(), DivivUvozev::Vector3(1, 1, 1), kGrowSeconds);
    }
    else if (nextBtn.Get())
        nextBtn->SetActive(false);
}

void UpgraeStoreInLevel::OnDestroy()
{
    if (!InLevel())
        return;
    // Without a level controller there is nothing to move on, and the store just goes away.
    if (Ref<GameController> level = GameController::GetInstance(); level.Get())
        level->PopUpGoButtonPressed();
}

void UpgraeStoreInLevel::DescribeScriptClass(ScriptRuntime::ClassBuilder<UpgraeStoreInLevel>& b)
{
    b.Name("", "UpgraeStoreInLevel")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("nextBtn", &UpgraeStoreInLevel::nextBtn, ScriptRuntime::kFieldPublic)
        .Method<&UpgraeStoreInLevel::Start>("Start")
        .Method<&UpgraeStoreInLevel::OnDestroy>("OnDestroy");
}
