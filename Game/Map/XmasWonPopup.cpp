/*
 * Shows the prize and pays it into the user's saved coins as soon as the popup starts, so each
 * popup instance pays once, without waiting for a tap.
 */
#include "Game/Map/XmasWonPopup.h"

#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/KitText.h"
#include "Game/Screens/StoreLevelData.h"

void XmasWonPopup::Start()
{
    if (winText)
        winText->set_text(KitText::Join("+", coinsAmount));
    Ref<PersistenceManager> pm = PersistenceManager::Instance();
    if (!pm->User)
        return;
    pm->User->set_Coins(StoreLevelData::AddCoins(pm->User->Coins(), coinsAmount));
    // Saving has to follow set_Coins, or the stored data would lack the prize.
    pm->Save();
}

void XmasWonPopup::DescribeScriptClass(ScriptRuntime::ClassBuilder<XmasWonPopup>& b)
{
    b.Name("", "XmasWonPopup")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("winText", &XmasWonPopup::winText, ScriptRuntime::kFieldPublic)
        .Field("coinsAmount", &XmasWonPopup::coinsAmount, ScriptRuntime::kFieldPublic)
        .Method<&XmasWonPopup::Start>("Start");
}
