#pragma once
// UpgradeStoreController: the upgrade store, the GUI prefab "UpgradesStore",
// shown on the map and at a level's start. Each of the five power-ups has a
// panel; one is locked until the highest open level passes its unlock
// level. Prices and descriptions come from the level data, levels and
// coins from the player's saved record. A purchase short of coins opens the
// coin store without its backdrop and completes after it closes if the
// coins then suffice.
#include "Game/Data/PowerUpType.h"
#include "Game/Screens/StoreController.h"
#include "Game/Screens/UpgradePanelControl.h"
#include "Platform/ScriptRuntime/Coroutine.h"

class UpgradeStoreTutorial;

class UpgradeStoreController : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr int32_t kUnknownPowerUpPrice = 1000000;
    static constexpr float kStorePollSeconds = 0.1f;

    Ref<UpgradePanelControl> ghostPanel;
    Ref<UpgradePanelControl> skatesPanel;
    Ref<UpgradePanelControl> freezePanel;
    Ref<UpgradePanelControl> abductionPanel;
    Ref<UpgradePanelControl> candyPanel;
    Ref<UpgradeStoreTutorial> tutorial;
    int32_t maxLevel = 5;
    Ref<StoreController> store;
    bool StoreClosed = false;

    // Set by the map from the level data; kept for the run.
    static inline int32_t GhostUnlockLevel = 0;
    static inline int32_t SkatesUnlockLevel = 0;
    static inline int32_t FreezeUnlockLevel = 0;
    static inline int32_t AbductionUnlockLevel = 0;
    static inline int32_t CandyUnlockLevel = 0;
    // The price of the player's next level of each power-up.
    static inline int32_t CandyPrice = 2500;
    static inline int32_t FreezeTimePrice = 2500;
    static inline int32_t SkatesPrice = 2500;
    static inline int32_t AbductionPrice = 2500;
    static inline int32_t GhostPrice = 2000;

    void OnEnable();
    // Reloads the five prices, in the order ghost, teleport, abduction, time, candy.
    static void UpdatePrices();
    // Refreshes the unlocked panels, in the order candy, ghost, teleport, abduction, time.
    void UpdateData();
    void UpdatePanel(Ref<System::String> nodeName, Ref<UpgradePanelControl> panel, PowerUpType type,
                     int32_t& priceField);
    void UnlockPowerups();
    // The buy buttons call this with their power-up's member name.
    void UpgradeBought(Ref<System::String> powerUpName);
    Ref<System::Collections::IEnumerator> UpgradeBoughtCoro(Ref<System::String> powerUpName);
    void BuyCoinsIfNeeded(int32_t price);
    void RealStoreClosed(bool purchased);
    static void UpgradeAchievementCheck();

    // The member named case-insensitively; ArgumentException for any other name.
    static PowerUpType ParsePowerUpType(const Ref<System::String>& name);
    static int32_t PriceOf(PowerUpType type);

    static void ResetStatics();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UpgradeStoreController>& b);

private:
    static void OnAchievementReported(bool success);
};
