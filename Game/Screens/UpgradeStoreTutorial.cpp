/*
 * Sets the store up for a first purchase and puts it back afterwards. Both methods hang on the
 * static IsTutorial, so the flag must be set before Start runs; otherwise the store keeps its
 * usual look and the coins stay as they are.
 */
#include "Game/Screens/UpgradeStoreTutorial.h"

#include "Game/Data/PersistenceManager.h"
#include "Game/Screens/UpgradeStoreController.h"

void UpgradeStoreTutorial::Start()
{
    if (!IsTutorial)
        return;
    Ref<UserWrapper> player = PersistenceManager::Instance()->User;
    // The price is a floor: at 2000, a player with 1500 coins goes up to 2000 and one with 2600
    // keeps 2600.
    if (player->Coins() < UpgradeStoreController::GhostPrice)
        player->set_Coins(UpgradeStoreController::GhostPrice);
    xButton->SetActive(false);
    tutArrow->SetActive(true);
}

void UpgradeStoreTutorial::StopTutorial()
{
    if (!IsTutorial)
        return;
    // Cleared first, so a further call returns at the check above.
    IsTutorial = false;
    xButton->SetActive(true);
    tutArrow->SetActive(false);
    // An instantiated prefab has "(Clone)" added to its name, so the search must include it.
    if (Ref<DivivUvozev::GameObject> overlay =
            DivivUvozev::GameObject::Find(System::String::New("StoreTutorialOverlay(Clone)"));
        overlay.Get())
        DivivUvozev::Object::Destroy(overlay);
}

void UpgradeStoreTutorial::DescribeScriptClass(ScriptRuntime::ClassBuilder<UpgradeStoreTutorial>& b)
{
    using U = UpgradeStoreTutorial;
    b.Name("", "UpgradeStoreTutorial")
        .Base<DivivUvozev::MonoBehaviour>()
        .StaticField("IsTutorial", &U::IsTutorial)
        .Field("xButton", &U::xButton, ScriptRuntime::kFieldPublic)
        .Field("tutArrow", &U::tutArrow, ScriptRuntime::kFieldPublic)
        .Method<&U::Start>("Start")
        .Method<&U::StopTutorial>("StopTutorial");
}

void UpgradeStoreTutorialController::DescribeScriptClass(ScriptRuntime::ClassBuilder<UpgradeStoreTutorialController>& b)
{
    b.Name("", "UpgradeStoreTutorialController")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&UpgradeStoreTutorialController::SetTutorial>("SetTutorial");
}
