/*
 * Fills five power-up panels from level data, locks those not yet reached and sells upgrades for
 * coins. OnEnable runs UpdateData and UnlockPowerups, which divide the panels by the same level
 * test. A purchase is a coroutine that may wait on the coin store, with StoreClosed as the signal
 * from RealStoreClosed to its polling loop. Prices live in static fields reached through
 * kUpgradeRows; UpdatePanel and UpdatePrices refresh them and PriceOf reads them, so a purchase
 * charges the price last loaded.
 */
#include "Game/Screens/UpgradeStoreController.h"

#include <cstring>
#include <strings.h>

#include "Game/Data/GameCenterManager.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/KitText.h"
#include "Game/Screens/AchievementsManager.h"
#include "Game/Screens/StoreLevelData.h"
#include "Game/Screens/UpgradeStoreTutorial.h"
#include "Game/Services/DeltaDNAHelper.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/YieldInstructions.h"

namespace
{
using System::String;
using Names = AchievementsManager::AchievementNames;

// The five power-ups: member name, level-data node and price field.
struct UpgradeRow
{
    PowerUpType type;
    const char* name;
    const char* node;
    // Points at the controller's static field, so a write through the row changes the price that
    // PriceOf returns.
    int32_t* price;
};

// Rows must stay in the numeric order of PowerUpType, from 0 to 4, because RowOf and PriceOf use
// the enum value as the index.
const UpgradeRow kUpgradeRows[] = {
    {PowerUpType::Teleport, "Teleport", "teleport", &UpgradeStoreController::SkatesPrice},
    {PowerUpType::FreezeTime, "FreezeTime", "time", &UpgradeStoreController::FreezeTimePrice},
    {PowerUpType::Ghost, "Ghost", "ghost", &UpgradeStoreController::GhostPrice},
    {PowerUpType::Abduction, "Abduction", "abduction", &UpgradeStoreController::AbductionPrice},
    {PowerUpType::Candy, "Candy", "candy", &UpgradeStoreController::CandyPrice},
};

// There is no range check here, so callers pass one of the five listed types; PriceOf does its own
// check.
const UpgradeRow& RowOf(PowerUpType type) { return kUpgradeRows[static_cast<int32_t>(type)]; }

Ref<UserWrapper> Player() { return PersistenceManager::Instance()->User; }
int32_t OpenLevel() { return PersistenceManager::Instance()->MaxOpenNoneFinishedLevel(); }
} // namespace

// Turns the name a button passes into its enum value, ignoring case: "ghost" and "GHOST" both give
// Ghost. A null or unknown name raises an exception, so a caller never gets a default type.
PowerUpType UpgradeStoreController::ParsePowerUpType(const Ref<String>& name)
{
    if (name.Get() == nullptr)
        ScriptRuntime::Raise<System::ArgumentNullException>("Value cannot be null.\nParameter name: value");
    const std::string text = name->ToUTF8();
    // strcasecmp stops at the first zero byte, so the length test also rejects a name with extra
    // characters after one.
    for (const UpgradeRow& row : kUpgradeRows)
        if (strcasecmp(text.c_str(), row.name) == 0 && std::strlen(row.name) == text.size())
            return row.type;
    ScriptRuntime::Raise<System::ArgumentException>("Requested value '" + text + "' was not found.");
}

int32_t UpgradeStoreController::PriceOf(PowerUpType type)
{
    const int32_t index = static_cast<int32_t>(type);
    // A value outside the table gets the fallback price instead of reading past its end.
    return index >= 0 && index < 5 ? *kUpgradeRows[index].price : kUnknownPowerUpPrice;
}

void UpgradeStoreController::OnEnable()
{
    UpdateData();
    UnlockPowerups();
}

// Reloads all five prices, locked power-ups included, without touching a panel. The key follows
// the player's level: at level 2 the price comes from "price2".
void UpgradeStoreController::UpdatePrices()
{
    Ref<StoreLevelData::Dictionary> levelData = ZOLTWrapper::GetGLDInfo();
    for (PowerUpType type : {PowerUpType::Ghost, PowerUpType::Teleport, PowerUpType::Abduction, PowerUpType::FreezeTime,
                             PowerUpType::Candy})
    {
        const UpgradeRow& row = RowOf(type);
        Ref<StoreLevelData::Dictionary> node = StoreLevelData::PowerUpNode(levelData, row.node);
        *row.price = StoreLevelData::Amount(node, "price" + std::to_string(Player()->GetPowerUpLevel(type)));
    }
}

void UpgradeStoreController::UpdateData()
{
    const std::pair<PowerUpType, const Ref<UpgradePanelControl>*> panels[] = {
        {PowerUpType::Candy, &candyPanel},         {PowerUpType::Ghost, &ghostPanel},
        {PowerUpType::Teleport, &skatesPanel},     {PowerUpType::Abduction, &abductionPanel},
        {PowerUpType::FreezeTime, &freezePanel}};
    // Indexed by the enum value, so this follows the order of kUpgradeRows, not that of the panels
    // above.
    const int32_t unlockLevels[] = {SkatesUnlockLevel, FreezeUnlockLevel, GhostUnlockLevel, AbductionUnlockLevel,
                                    CandyUnlockLevel};
    // The comparison is strict: with an unlock level of 10, the panel is filled from open level 11
    // on. UnlockPowerups uses the same test, so a panel skipped here is locked there.
    for (const auto& [type, panel] : panels)
        if (OpenLevel() > unlockLevels[static_cast<int32_t>(type)])
            UpdatePanel(String::New(RowOf(type).node), *panel, type, *RowOf(type).price);
}

void UpgradeStoreController::UpdatePanel(Ref<String> nodeName, Ref<UpgradePanelControl> panel, PowerUpType type,
                                         int32_t& priceField)
{
    Ref<StoreLevelData::Dictionary> node =
        StoreLevelData::PowerUpNode(ZOLTWrapper::GetGLDInfo(), nodeName->ToUTF8().c_str());
    const int32_t level = Player()->GetPowerUpLevel(type);
    const int32_t price = StoreLevelData::Amount(node, "price" + std::to_string(level));
    Ref<String> description = StoreLevelData::Text(node, "description" + std::to_string(level));
    // The reference is one of the static prices, which keeps the sum charged later equal to the
    // one shown.
    priceField = price;
    panel->SetDescription(description);
    panel->SetPrice(String::New(std::to_string(price)));
    // Replaces the number just written; priceField keeps the amount from the level data.
    if (level >= maxLevel)
        panel->SetPrice(String::New("MAX"));
    if (Player()->Coins() >= price)
        panel->SetBuyEnabled();
    panel->SetBars(level);
}

void UpgradeStoreController::UnlockPowerups()
{
    const std::pair<const Ref<UpgradePanelControl>*, int32_t> panels[] = {
        {&ghostPanel, GhostUnlockLevel}, {&skatesPanel, SkatesUnlockLevel}, {&freezePanel, FreezeUnlockLevel},
        {&abductionPanel, AbductionUnlockLevel}, {&candyPanel, CandyUnlockLevel}};
    // Each panel is set on every call, so one that was locked opens once the player has moved on.
    for (const auto& [panel, unlockLevel] : panels)
    {
        if (OpenLevel() > unlockLevel)
            (*panel)->UnLock();
        else
        {
            (*panel)->Lock();
            (*panel)->SetItemText(String::New("Unlocks at level " + std::to_string(unlockLevel)));
        }
    }
}

// Started as a coroutine because the purchase may have to wait while the coin store is open.
void UpgradeStoreController::UpgradeBought(Ref<String> powerUpName) { StartCoroutine(UpgradeBoughtCoro(powerUpName)); }

Ref<System::Collections::IEnumerator> UpgradeStoreController::UpgradeBoughtCoro(Ref<String> powerUpName)
{
    const PowerUpType type = ParsePowerUpType(powerUpName);
    const int32_t price = PriceOf(type);
    // Checked before the coin store can open, so nobody is sent to buy coins for an upgrade that
    // cannot go higher.
    if (Player()->GetPowerUpLevel(type) >= maxLevel)
        co_return;
    BuyCoinsIfNeeded(price);
    // With enough coins BuyCoinsIfNeeded has already set the flag, and the purchase goes on
    // without a pause.
    while (!StoreClosed)
        co_yield DivivUvozev::WaitForSeconds::New(kStorePollSeconds);
    Ref<UserWrapper> player = Player();
    // The store may have been closed without buying enough, so the balance is tested again before
    // anything is taken.
    if (player->Coins() < price)
        co_return;
    // Coins and level change together before the one Save, so the stored record holds both.
    player->set_Coins(player->Coins() - price);
    player->UpgradePowerUpLevel(type);
    player->Save();
    UpgradeAchievementCheck();
    // Redraws the panels for the new level and overwrites the static prices. The local price still
    // holds what was paid, which is the amount reported below.
    UpdateData();
    const int32_t level = OpenLevel();
    DeltaDNA::DeltaDNAHelper::UpgradeBought(level, level, type, price);
    if (UpgradeStoreTutorial::IsTutorial)
        tutorial->StopTutorial();
}

// Leaves StoreClosed true when the player can pay, or false with the coin store open when not. The
// coroutine reads the flag right after this returns.
void UpgradeStoreController::BuyCoinsIfNeeded(int32_t price)
{
    if (Player()->Coins() >= price)
    {
        StoreClosed = true;
        return;
    }
    // The flag is lowered and the handler added before the store opens, so a close cannot come
    // unnoticed or be overwritten.
    StoreClosed = false;
    StoreController::OnStoreClosed +=
        StoreController::ClosedHandler::New<&UpgradeStoreController::RealStoreClosed>(Ref<UpgradeStoreController>(this));
    store = StoreController::Open(false);
}

void UpgradeStoreController::RealStoreClosed(bool)
{
    // Each opening adds one handler and its close takes it off again, so closings of a store
    // opened elsewhere do not reach this controller.
    StoreController::OnStoreClosed -=
        StoreController::ClosedHandler::New<&UpgradeStoreController::RealStoreClosed>(Ref<UpgradeStoreController>(this));
    StoreClosed = true;
}

void UpgradeStoreController::OnAchievementReported(bool success)
{
    DivivUvozev::Debug::Log(String::New(std::string("ACHIEVEMENT REPORTING YOOOOO IT WENT: ") +
                                        (success ? "True" : "False")));
}

void UpgradeStoreController::UpgradeAchievementCheck()
{
    using BrenvikSocialServices::GameCenter::GameCenterManager;
    Ref<UserWrapper> player = Player();
    // The two "all" flags start true and drop at the first row that fails, while the "any" flag
    // starts false. Levels 5, 2, 2, 2, 2 earn Marked_Improvement and Specialist but not
    // Power_Master; five times 5 earns all three.
    bool allAboveOne = true, anyAtFive = false, allAtFive = true;
    for (const UpgradeRow& row : kUpgradeRows)
    {
        const int32_t level = player->GetPowerUpLevel(row.type);
        allAboveOne = allAboveOne && level > 1;
        anyAtFive = anyAtFive || level == 5;
        allAtFive = allAtFive && level == 5;
    }
    const std::pair<bool, Names> reports[] = {
        {allAboveOne, Names::Marked_Improvement}, {anyAtFive, Names::Specialist}, {allAtFive, Names::Power_Master}};
    // Nothing here remembers earlier reports, so an achievement that still holds is sent again
    // after each purchase.
    for (const auto& [earned, name] : reports)
        if (earned)
            GameCenterManager::ReportAchievement(
                AchievementsManager::GetAchievement(name), 100.0,
                GameCenterManager::Callback::New<&UpgradeStoreController::OnAchievementReported>());
}

// Puts the shared statics back to their starting values, since they outlive any one controller.
// With unlock levels at 0, each panel counts as unlocked from open level 1.
void UpgradeStoreController::ResetStatics()
{
    GhostUnlockLevel = SkatesUnlockLevel = FreezeUnlockLevel = AbductionUnlockLevel = CandyUnlockLevel = 0;
    CandyPrice = FreezeTimePrice = SkatesPrice = AbductionPrice = 2500;
    GhostPrice = 2000;
}

void UpgradeStoreController::DescribeScriptClass(ScriptRuntime::ClassBuilder<UpgradeStoreController>& b)
{
    using U = UpgradeStoreController;
    constexpr uint32_t kPublic = ScriptRuntime::kFieldPublic;
    // The static prices and unlock levels are registered by name beside the instance fields;
    // maxLevel, store and StoreClosed are marked as not serialized, so they are not saved with the
    // scene.
    b.Name("", "UpgradeStoreController")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("ghostPanel", &U::ghostPanel, kPublic)
        .Field("skatesPanel", &U::skatesPanel, kPublic)
        .Field("freezePanel", &U::freezePanel, kPublic)
        .Field("abductionPanel", &U::abductionPanel, kPublic)
        .Field("candyPanel", &U::candyPanel, kPublic)
        .Field("tutorial", &U::tutorial, kPublic)
        .Field("maxLevel", &U::maxLevel, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("store", &U::store, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("StoreClosed", &U::StoreClosed, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .StaticField("GhostUnlockLevel", &U::GhostUnlockLevel)
        .StaticField("SkatesUnlockLevel", &U::SkatesUnlockLevel)
        .StaticField("FreezeUnlockLevel", &U::FreezeUnlockLevel)
        .StaticField("AbductionUnlockLevel", &U::AbductionUnlockLevel)
        .StaticField("CandyUnlockLevel", &U::CandyUnlockLevel)
        .StaticField("CandyPrice", &U::CandyPrice)
        .StaticField("FreezeTimePrice", &U::FreezeTimePrice)
        .StaticField("SkatesPrice", &U::SkatesPrice)
        .StaticField("AbductionPrice", &U::AbductionPrice)
        .StaticField("GhostPrice", &U::GhostPrice)
        .Method<&U::OnEnable>("OnEnable")
        .Method<&U::UpdatePrices>("UpdatePrices")
        .Method<&U::UpdateData>("UpdateData")
        .Method<&U::UnlockPowerups>("UnlockPowerups")
        .Method<&U::UpgradeBought>("UpgradeBought")
        .Method<&U::UpgradeBoughtCoro>("UpgradeBoughtCoro")
        .Method<&U::BuyCoinsIfNeeded>("BuyCoinsIfNeeded")
        .Method<&U::RealStoreClosed>("RealStoreClosed")
        .Method<&U::UpgradeAchievementCheck>("UpgradeAchievementCheck")
        .Method<&U::OnAchievementReported>("OnAchievementReported");
}
