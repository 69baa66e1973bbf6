// The upgrade store on the shipped "UpgradesStore" prefab: the panels as the
// level data and the player's record set them (prices, descriptions, bars,
// "MAX", locks), the purchase with enough and with too few coins, bad level
// data and names, the tutorial, the upgrade achievements, the level bars and
// the new power-up popup.
#include <algorithm>
#include <string>
#include <vector>

#include "Game/Classroom/GameController.h"
#include "Game/Data/GameCenterManager.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Map/LockablePowerup.h"
#include "Game/Screens/AchievementsManager.h"
#include "Game/Screens/InstantiateGUIPrefab.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/NewUpgradePopup.h"
#include "Game/Screens/StoreController.h"
#include "Game/Screens/Testing/StoreScreensTest.h"
#include "Game/Screens/UpgradeStoreController.h"
#include "Game/Screens/UpgradeStoreTutorial.h"
#include "Platform/Application/GameCenterService.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/Texture2D.h"
#include "ScriptAPI/Services/GameCenterPlatform.h"
#include "ScriptAPI/UI/Controls/Button.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "ScriptAPI/UI/Core/Text.h"

namespace
{
using DivivUvozev::GameObject;
using System::String;
using Strings = std::vector<std::string>;
using Store = UpgradeStoreController;

// The five power-ups' nodes: level L costs 100 * L (ghost 80 * L).
std::string AllPriceNodes()
{
    // The ghost's different base price makes a mix-up visible: a ghost panel that read another
    // power-up's node would show 100 instead of 80 at level 1.
    return StorePriceNode("teleport", 100) + StorePriceNode("time", 100) + StorePriceNode("ghost", 80) +
           StorePriceNode("abduction", 100) + StorePriceNode("candy", 100);
}

// An image without a sprite gives an empty name, so callers can compare names without a check of
// their own. The image itself must exist.
std::string SpriteName(const Ref<DivivUvozev::UI::Image>& image)
{
    Ref<DivivUvozev::Sprite> sprite = image->sprite();
    return sprite.Get() ? sprite->name()->ToUTF8() : "";
}

// The lit bars of a panel, as its sprites' names read: "BarOn" or "BarOff".
int LitBars(const Ref<UpgradePanelControl>& panel)
{
    // Each comparison adds 0 or 1. A bar with no sprite, or one of another name, counts as unlit.
    int lit = 0;
    for (const Ref<DivivUvozev::UI::Image>& bar : panel->bars->Bars)
        lit += SpriteName(bar) == "BarOn";
    return lit;
}

// The usual path is SetPlayer, then SetLevel for the power-ups, then OpenStore, and last Buy,
// after which the player's record and the panels are compared. Prices and unlock levels are static
// members of the store class and outlive a single store object.
class UpgradeStoreTest : public StoreScreensTest
{
protected:
    void SetUp() override
    {
        StoreScreensTest::SetUp();
        UseLevelData(StoreLevelDataPlist(AllPriceNodes()));
        // An unlock level of 1 opens all five power-ups for a player whose open level is 2, as
        // most tests use. The values are static, so they are set anew for each test, because one
        // test changes some of them.
        for (int32_t* unlock : {&Store::GhostUnlockLevel, &Store::SkatesUnlockLevel, &Store::FreezeUnlockLevel,
                                &Store::AbductionUnlockLevel, &Store::CandyUnlockLevel})
            *unlock = 1;
    }
    // Tests read the panels right after this call without stepping a frame, so creating the prefab
    // must already fill them. A failure is reported but does not stop the test, and the null
    // result is left for the caller to assert on.
    Ref<Store> OpenStore()
    {
        InstantiateGUIPrefab::CreatePrefab(String::New("UpgradesStore"));
        Ref<GameObject> root = GameObject::Find(String::New("UpgradesStore(Clone)"));
        EXPECT_TRUE(root.Get() != nullptr);
        return root.Get() ? root->GetComponent<Store>() : nullptr;
    }
    static Ref<UpgradePanelControl> PanelOf(const Ref<Store>& store, PowerUpType type)
    {
        switch (type)
        {
        // The panel's member name differs from the power-up here: skatesPanel belongs to Teleport.
        case PowerUpType::Teleport: return store->skatesPanel;
        case PowerUpType::FreezeTime: return store->freezePanel;
        case PowerUpType::Ghost: return store->ghostPanel;
        case PowerUpType::Abduction: return store->abductionPanel;
        case PowerUpType::Candy: return store->candyPanel;
        }
        // Reached only for a value outside the five power-ups.
        return nullptr;
    }
    // Raises the level in the record without taking coins. It never lowers one, so a test that
    // needs a lower level must start with a new SetPlayer. The loop ends only if each upgrade call
    // raises the level, which the tests rely on up to level 5.
    static void SetLevel(const Ref<UserWrapper>& player, PowerUpType type, int32_t level)
    {
        while (player->GetPowerUpLevel(type) < level)
            player->UpgradePowerUpLevel(type);
    }
    // Goes in by name, as a string that the store has to turn into a power-up, so wrong names can
    // be tried too.
    void Buy(const Ref<Store>& store, const char* name) { store->UpgradeBought(String::New(name)); }
};

// The five power-ups stand at five different levels, so a panel that showed another one's data
// would fail. Prices are base times level: the ghost at 80 * 1, the teleport at 100 * 2, the candy
// at 100 * 3.
TEST_F(UpgradeStoreTest, EachUnlockedPanelShowsItsLevelsPriceDescriptionAndBars)
{
    Ref<UserWrapper> player = SetPlayer(250, 2);
    struct PanelCase
    {
        PowerUpType type;
        int32_t level;
        const char* price;
        const char* description;
        // The number the store keeps for the power-up. At level 5 the panel says "MAX" while this
        // still holds 100 * 5 = 500.
        int32_t priceField;
    };
    const PanelCase cases[] = {
        {PowerUpType::Ghost, 1, "80", "ghost 1", 80},        {PowerUpType::Teleport, 2, "200", "teleport 2", 200},
        {PowerUpType::FreezeTime, 4, "400", "time 4", 400},  {PowerUpType::Abduction, 5, "MAX", "abduction 5", 500},
        {PowerUpType::Candy, 3, "300", "candy 3", 300},
    };
    // The levels must be in the record before the store opens, as the panels are read without a
    // further refresh.
    for (const PanelCase& c : cases)
        SetLevel(player, c.type, c.level);
    Ref<Store> store = OpenStore();
    ASSERT_TRUE(store.Get());
    for (const PanelCase& c : cases)
    {
        Ref<UpgradePanelControl> panel = PanelOf(store, c.type);
        EXPECT_EQ(panel->PriceText->text()->ToUTF8(), c.price) << c.description;
        EXPECT_EQ(panel->ItemDescriptionText->text()->ToUTF8(), c.description);
        EXPECT_EQ(LitBars(panel), c.level) << c.description;
        // The button does not depend on the player's coins: with 250 held it is still active for
        // prices of 300 and 400, and also at the last level.
        EXPECT_TRUE(panel->BuyButton->interactable()) << c.description;
        EXPECT_TRUE(panel->PriceText->gameObject()->activeSelf()) << c.description;
        EXPECT_EQ(Store::PriceOf(c.type), c.priceField) << c.description;
        EXPECT_EQ(SpriteName(panel->Icon->image), std::string(c.type == PowerUpType::FreezeTime ? "FreezeTime" :
                                                              c.type == PowerUpType::Teleport   ? "Teleport" :
                                                              c.type == PowerUpType::Ghost      ? "Ghost" :
                                                              c.type == PowerUpType::Abduction  ? "Abduction" :
                                                                                                  "Candy") +
                                                      "Icon");
    }
}

// A power-up opens when the open level is greater than its unlock level. With open level 4, an
// unlock level of 3 opens it, while 4 and 7 keep it locked.
TEST_F(UpgradeStoreTest, APowerUpStaysLockedUntilTheOpenLevelPassesItsUnlockLevel)
{
    // Plenty of coins, so the locks can only come from the level.
    SetPlayer(5000, 4);
    Store::GhostUnlockLevel = 4;  // equal: still locked
    Store::CandyUnlockLevel = 7;
    Store::SkatesUnlockLevel = 3;  // below: open
    Ref<Store> store = OpenStore();
    ASSERT_TRUE(store.Get());
    const std::pair<PowerUpType, const char*> locked[] = {{PowerUpType::Ghost, "Unlocks at level 4"},
                                                          {PowerUpType::Candy, "Unlocks at level 7"}};
    // A locked panel is told by several signs at once: the unlock text in place of the
    // description, no lit bars, a hidden price, and a button that is inactive and has its own
    // sprite.
    for (const auto& [type, text] : locked)
    {
        Ref<UpgradePanelControl> panel = PanelOf(store, type);
        EXPECT_EQ(panel->ItemDescriptionText->text()->ToUTF8(), text);
        EXPECT_EQ(LitBars(panel), 0) << text;
        EXPECT_FALSE(panel->PriceText->gameObject()->activeSelf()) << text;
        EXPECT_FALSE(panel->BuyButton->interactable()) << text;
        EXPECT_EQ(SpriteName(panel->BuyButton->GetComponent<DivivUvozev::UI::Image>()), "BuyLocked") << text;
        EXPECT_EQ(SpriteName(panel->Icon->image).find("LockedIcon") != std::string::npos, true) << text;
    }
    Ref<UpgradePanelControl> open = PanelOf(store, PowerUpType::Teleport);
    EXPECT_EQ(open->ItemDescriptionText->text()->ToUTF8(), "teleport 1");
    EXPECT_EQ(SpriteName(open->BuyButton->GetComponent<DivivUvozev::UI::Image>()), "BuyUnlocked");
    // Had the ghost's panel been refreshed at level 1, the price would now be 80.
    EXPECT_EQ(Store::GhostPrice, 2000) << "a locked panel is not refreshed: its price stays";
}

// The ghost at level 2 costs 80 * 2 = 160, exactly what the player has. After the purchase the
// panel must already stand at level 3 with 80 * 3 = 240, without a frame stepped in between.
TEST_F(UpgradeStoreTest, EnoughCoinsBuyAtOnceAndTheLastLevelBuysNothing)
{
    Ref<UserWrapper> player = SetPlayer(160, 2);
    SetLevel(player, PowerUpType::Ghost, 2);  // 160 coins
    Ref<Store> store = OpenStore();
    ASSERT_TRUE(store.Get());
    Buy(store, "gHoSt");  // the member name, any case
    EXPECT_EQ(player->Coins(), 0) << "coins exactly equal to the price buy";
    EXPECT_EQ(player->GetPowerUpLevel(PowerUpType::Ghost), 3);
    EXPECT_EQ(store->ghostPanel->PriceText->text()->ToUTF8(), "240") << "the panel shows the next price at once";
    EXPECT_EQ(LitBars(store->ghostPanel), 3);
    EXPECT_EQ(Store::GhostPrice, 240);
    EXPECT_TRUE(GameObject::Find(String::New("Store(Clone)")).Get() == nullptr) << "no coin store needed";

    player->set_Coins(1000000);
    // Two purchases, at 240 and 320, lead from level 3 to level 5, the last one.
    for (int i = 0; i < 2; ++i)
        Buy(store, "Ghost");
    EXPECT_EQ(player->GetPowerUpLevel(PowerUpType::Ghost), 5);
    EXPECT_EQ(store->ghostPanel->PriceText->text()->ToUTF8(), "MAX");
    // Remembered after reaching the last level, so that the comparison below shows whether the
    // further attempt took any coins.
    const int32_t coins = player->Coins();
    Buy(store, "Ghost");
    EXPECT_EQ(player->GetPowerUpLevel(PowerUpType::Ghost), 5) << "level 5 buys nothing";
    EXPECT_EQ(player->Coins(), coins);
}

// With too few coins the purchase is held open while the coin store is up, and is tried again once
// that store is gone. The first round brings in enough coins, the second none.
TEST_F(UpgradeStoreTest, TooFewCoinsOpenTheCoinStoreAndThePurchaseWaitsForItsClosing)
{
    Ref<UserWrapper> player = SetPlayer(50, 2);
    Ref<Store> store = OpenStore();
    ASSERT_TRUE(store.Get());
    Buy(store, "Candy");  // 100 coins
    ASSERT_TRUE(store->store.Get() != nullptr) << "the coin store opened";
    // Gives the coin store time to start before its backdrop is looked at.
    StepFrames(2);
    EXPECT_FALSE(store->store->GetComponent<DivivUvozev::UI::Image>()->enabled()) << "without its backdrop";
    EXPECT_EQ(player->GetPowerUpLevel(PowerUpType::Candy), 1);
    // 50 + 150 = 200, enough for the candy upgrade at 100, which leaves the 100 expected below.
    player->set_Coins(player->Coins() + 150);  // as a watched video pays
    DivivUvozev::Object::Destroy(store->store->gameObject());
    // At 60 frames a second this is 0.2 s, longer than one polling interval, so the wait has
    // noticed the closed store.
    StepFrames(12);  // the purchase polls every 0.1 s
    EXPECT_EQ(player->GetPowerUpLevel(PowerUpType::Candy), 2);
    EXPECT_EQ(player->Coins(), 100);

    // Closed again without enough coins: nothing changes.
    Buy(store, "Abduction");  // 100 coins; 100 held: bought at once
    // The purchase before took the last 100 coins and raised the level to 2, so this one asks for
    // 100 * 2 = 200 with nothing left.
    Buy(store, "Abduction");  // 200 coins
    ASSERT_TRUE(store->store.Get() != nullptr);
    StepFrames(2);
    DivivUvozev::Object::Destroy(store->store->gameObject());
    // Again longer than a polling interval, so an unchanged level means the purchase was given up
    // and not that it is still waiting.
    StepFrames(12);
    EXPECT_EQ(player->GetPowerUpLevel(PowerUpType::Abduction), 2);
    EXPECT_EQ(player->Coins(), 0);
}

// The waiting purchase belongs to the upgrade store and has to end with it, even if the coins
// arrive later and the coin store closes normally.
TEST_F(UpgradeStoreTest, ClosingTheUpgradeStoreWhileAPurchaseWaitsBuysNothing)
{
    Ref<UserWrapper> player = SetPlayer(10, 2);
    Ref<Store> store = OpenStore();
    ASSERT_TRUE(store.Get());
    Buy(store, "Teleport");
    // A reference of the test's own, because the upgrade store that holds the other one is
    // destroyed before the coin store.
    Ref<StoreController> coinStore = store->store;
    ASSERT_TRUE(coinStore.Get() != nullptr);
    StepFrames(2);
    DivivUvozev::Object::Destroy(store->gameObject());
    StepFrames(2);
    // Far more than the price of 100, so only the end of the waiting purchase can explain that
    // nothing is bought.
    player->set_Coins(5000);
    DivivUvozev::Object::Destroy(coinStore->gameObject());
    StepFrames(12);
    EXPECT_EQ(player->GetPowerUpLevel(PowerUpType::Teleport), 1);
    EXPECT_EQ(player->Coins(), 5000);
}

// Names that match no power-up end in a logged error and leave the coins alone. Bad level data
// makes UpdateData throw at the ghost entry, so the panels before it are refreshed and those after
// it are not.
TEST_F(UpgradeStoreTest, BadNamesAndBadLevelDataChangeNothingAndStopTheRefreshThere)
{
    Ref<UserWrapper> player = SetPlayer(5000, 2);
    Ref<Store> store = OpenStore();
    ASSERT_TRUE(store.Get());
    // The count below must hold only the messages of the three bad names.
    ClearLog();
    for (const char* name : {"Rocket", "", "Ghost2"})
        Buy(store, name);
    EXPECT_EQ(MessagesHolding("Requested value"), 3u) << "each bad name is an error of its coroutine";
    EXPECT_EQ(player->Coins(), 5000);

    // The refresh runs candy, ghost, teleport, abduction, time: ghost's bad
    // entry stops it after candy.
    struct DataCase
    {
        const char* what;
        std::string ghost;
    };
    const DataCase cases[] = {
        {"a missing price", "<key>ghost</key><dict><key>description1</key><string>g</string></dict>"},
        {"a price in words", "<key>ghost</key><dict><key>price1</key><string>ten</string>"
                             "<key>description1</key><string>g</string></dict>"},
        {"a negative price", "<key>ghost</key><dict><key>price1</key><integer>-300</integer>"
                             "<key>description1</key><string>g</string></dict>"},
        {"a description as a number", "<key>ghost</key><dict><key>price1</key><integer>5</integer>"
                                      "<key>description1</key><integer>3</integer></dict>"},
        {"no ghost node", ""},
    };
    for (const DataCase& c : cases)
    {
        // Replaces the level data under a store that is already open; it is read again at the
        // UpdateData call. The good prices 7 and 9 stand on either side of the bad ghost entry in
        // the refresh order.
        UseLevelData(StoreLevelDataPlist(StorePriceNode("candy", 7) + c.ghost + StorePriceNode("teleport", 9)));
        // A text that no refresh would write, so a panel that still says it was not reached.
        store->ghostPanel->SetPrice(String::New("old"));
        store->skatesPanel->SetPrice(String::New("old"));
        ClearLog();
        EXPECT_ANY_THROW(store->UpdateData()) << c.what;
        EXPECT_EQ(store->candyPanel->PriceText->text()->ToUTF8(), "7") << c.what;
        EXPECT_EQ(store->ghostPanel->PriceText->text()->ToUTF8(), "old") << c.what;
        EXPECT_EQ(store->skatesPanel->PriceText->text()->ToUTF8(), "old") << c.what;
    }
    EXPECT_EQ(player->Coins(), 5000) << "a negative price never pays";
}

// The tutorial has to be switched on before the store opens, because the store takes it up as it
// starts. The player's 30 coins are raised to the ghost's price, and buying the ghost ends the
// tutorial for stores opened later as well.
TEST_F(UpgradeStoreTest, TheTutorialAffordsTheGhostUpgradeAndEndsWithTheFirstPurchase)
{
    Ref<UserWrapper> player = SetPlayer(30, 2);
    InstantiateGUIPrefab::CreatePrefab(String::New("StoreTutorialOverlay"));
    StepFrames(1);
    Ref<GameObject> overlay = GameObject::Find(String::New("StoreTutorialOverlay(Clone)"));
    ASSERT_TRUE(overlay.Get());
    overlay->GetComponent<UpgradeStoreTutorialController>()->SetTutorial();
    // The same 80 that the level data gives for the ghost at level 1, so the raised coins are
    // exactly enough for the purchase.
    Store::GhostPrice = 80;
    Ref<Store> store = OpenStore();
    ASSERT_TRUE(store.Get());
    StepFrames(1);
    EXPECT_EQ(player->Coins(), 80) << "raised to the ghost's price";
    EXPECT_FALSE(store->tutorial->xButton->activeSelf());
    EXPECT_TRUE(store->tutorial->tutArrow->activeSelf());

    // Ends the tutorial: the close button comes back, the arrow is hidden and the overlay object
    // is gone a frame later.
    Buy(store, "Ghost");
    StepFrames(1);
    EXPECT_EQ(player->GetPowerUpLevel(PowerUpType::Ghost), 2);
    EXPECT_FALSE(UpgradeStoreTutorial::IsTutorial);
    EXPECT_TRUE(store->tutorial->xButton->activeSelf());
    EXPECT_FALSE(store->tutorial->tutArrow->activeSelf());
    EXPECT_TRUE(GameObject::Find(String::New("StoreTutorialOverlay(Clone)")).Get() == nullptr);

    // Less than any price in the level data, so a tutorial still running would have raised it.
    player->set_Coins(10);  // no tutorial any more: the coins stay
    Ref<Store> again = OpenStore();
    StepFrames(1);
    EXPECT_EQ(player->Coins(), 10);
}

// The same store behaves in two ways. Inside a level it grows in without a backdrop, has a next
// button, and moves the level on when closed; on the map it has full size at once, has a backdrop
// and leaves the level alone. The level round comes first, because loading the map scene lasts for
// the rest of the test.
TEST_F(UpgradeStoreTest, InALevelTheStoreGrowsInAndClosingItMovesTheLevelOnButNotOnTheMap)
{
    for (const bool onMap : {false, true})
    {
        if (onMap)
        {
            DivivUvozev::Application::LoadLevel(String::New("MapScene"));
            StepFrames(2);
        }
        SetPlayer(0, 2);
        Ref<GameObject> holder = GameObject::New(String::New("GameController"));
        // The tag is set together with the name, so that the controller can be found as the one of
        // a running level.
        holder->set_tag(String::New("GameController"));
        Ref<GameController> level = holder->AddComponent<GameController>();
        level->set_enabled(false);  // no level runs: the test sets its state
        // The state appears in the message looked for after closing, "GO BUTTON PRESSED powerups".
        level->_gameState = GameController::GameStateEnum::powerups;
        Ref<Store> store = OpenStore();
        ASSERT_TRUE(store.Get()) << onMap;
        StepFrames(1);
        Ref<GameObject> next = GameObject::Find(String::New("NextButton"));
        EXPECT_EQ(store->GetComponent<DivivUvozev::UI::Image>()->enabled(), onMap) << "the backdrop";
        EXPECT_EQ(next.Get() != nullptr, !onMap) << "the next button only in a level";
        // Taken one frame after opening, when the growth in a level has only begun.
        const float growing = store->transform()->localScale().x;
        if (onMap)
        {
            EXPECT_EQ(growing, 1.0f);
        }
        else
        {
            EXPECT_LT(growing, 0.5f) << "grows from nothing";
        }
        // At 60 frames a second this is 0.5 s, so the growth has ended and both rounds must be at
        // full size.
        StepFrames(30);  // past 0.4 s
        EXPECT_FLOAT_EQ(store->transform()->localScale().x, 1.0f) << onMap;
        // From here on only the closing writes to the log, so the count tells whether it pressed
        // the level on.
        ClearLog();
        DivivUvozev::Object::Destroy(store->gameObject());
        StepFrames(1);
        EXPECT_EQ(MessagesHolding("GO BUTTON PRESSED powerups"), onMap ? 0u : 1u) << onMap;
        // Removed at once and not at the end of a frame, so that the next round does not meet the
        // old controller beside its own.
        DivivUvozev::Object::DestroyImmediate(holder);
    }
}

// Three rules are checked by level. Marked_Improvement needs all five at 2 or more, Specialist
// needs one at 5, and Power_Master needs all five at 5. So 1, 2, 2, 2, 2 earns nothing, and 5, 2,
// 2, 3, 4 earns the first two.
TEST_F(UpgradeStoreTest, TheUpgradeAchievementsAreReportedEachTimeTheyQualify)
{
    GameCenterService& service = GetGameCenterService();
    // The service is shared, so records left from earlier are dropped before it is made available
    // and the manager connects to it.
    service = GameCenterService{};
    service.available = true;
    InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::ON;
    BrenvikSocialServices::GameCenter::GameCenterManager::Init();
    StepFrames(3);
    using Name = AchievementsManager::AchievementNames;
    struct AchievementCase
    {
        std::vector<int32_t> levels;  // teleport, time, ghost, abduction, candy
        std::vector<Name> reported;
    };
    const AchievementCase cases[] = {
        {{1, 2, 2, 2, 2}, {}},
        {{2, 2, 2, 2, 2}, {Name::Marked_Improvement}},
        {{5, 1, 1, 1, 1}, {Name::Specialist}},
        {{5, 2, 2, 3, 4}, {Name::Marked_Improvement, Name::Specialist}},
        {{5, 5, 5, 5, 5}, {Name::Marked_Improvement, Name::Specialist, Name::Power_Master}},
    };
    for (const AchievementCase& c : cases)
    {
        // A new player for each case, since SetLevel only raises: the third case needs levels of 1
        // after the second had them at 2.
        Ref<UserWrapper> player = SetPlayer(0, 2);
        // The position in the list is cast to the power-up, so the order of the levels must stay
        // that of the PowerUpType values.
        for (int32_t type = 0; type < 5; ++type)
            SetLevel(player, static_cast<PowerUpType>(type), c.levels[type]);
        service.reportedProgress.clear();
        ClearLog();
        Store::UpgradeAchievementCheck();
        StepFrames(2);
        // The platform passes on only what it has not yet heard complete and
        // answers false for the rest: the check asks for each qualifying one.
        Strings expected;
        for (Name name : c.reported)
            expected.push_back(AchievementsManager::GetAchievement(name)->ToUTF8());
        // Checks only that nothing unexpected was reported. An expected one may be absent, because
        // an achievement completed in an earlier case is not passed on again.
        for (const GameCenterAchievementRecord& record : service.reportedProgress)
        {
            EXPECT_NE(std::find(expected.begin(), expected.end(), record.identifier), expected.end()) << record.identifier;
            EXPECT_EQ(record.percentCompleted, 100.0);
        }
        // The platform keeps one completion slot, so answers to one frame's reports may merge.
        EXPECT_EQ(MessagesHolding("ACHIEVEMENT REPORTING YOOOOO IT WENT: ") > 0, !c.reported.empty()) << c.levels[0];
    }
    // Over all the cases, each of the three achievements must have been recorded exactly once.
    // Sorting makes the comparison independent of the order in which they were completed.
    Strings completed;
    for (const GameCenterAchievementRecord& record : service.achievements)
        completed.push_back(record.identifier);
    std::sort(completed.begin(), completed.end());
    EXPECT_EQ(completed, (Strings{"named_achieve_0014", "named_achieve_0015", "named_achieve_0016"}));
}

// The widgets are tested without the level data and unlock levels that the store tests set up.
class StoreWidgetsTest : public StoreScreensTest
{
};

// The number of lit bars follows the level but is held between 0 and the five bars: -1 lights
// none, 6 and 99 light all.
TEST_F(StoreWidgetsTest, TheFirstNBarsLightAndEveryBarAboveTheCount)
{
    Ref<GameObject> holder = GameObject::New(String::New("Bars"));
    Ref<UpgradeBarControl> bars = holder->AddComponent<UpgradeBarControl>();
    Ref<DivivUvozev::Texture2D> texture = DivivUvozev::Texture2D::New(4, 4);
    // Two halves of one texture give two distinct sprites. The bars are compared with these sprite
    // objects themselves, so their names do not matter.
    bars->onSprite = DivivUvozev::Sprite::Create(texture, DivivUvozev::Rect(0, 0, 2, 4), {0.5f, 0.5f}, 100);
    bars->offSprite = DivivUvozev::Sprite::Create(texture, DivivUvozev::Rect(2, 0, 2, 4), {0.5f, 0.5f}, 100);
    bars->Bars = System::ArrayOf<Ref<DivivUvozev::UI::Image>>::New(5);
    // The loop variable is a reference, so the new images go into the array itself.
    for (Ref<DivivUvozev::UI::Image>& bar : bars->Bars)
        bar = GameObject::New(String::New("Bar"))->AddComponent<DivivUvozev::UI::Image>();
    const std::pair<int32_t, int32_t> cases[] = {{-1, 0}, {0, 0}, {1, 1}, {3, 3}, {5, 5}, {6, 5}, {99, 5}};
    for (const auto& [level, lit] : cases)
    {
        // Starts every case from three lit and two unlit bars, so both directions are tested:
        // level 1 has to switch two off again, level 5 has to switch two on.
        bars->UpdateBars(3);
        bars->UpdateBars(level);
        int32_t on = 0;
        for (int32_t i = 0; i < 5; ++i)
        {
            const bool isOn = bars->Bars[i]->sprite() == bars->onSprite;
            on += isOn;
            EXPECT_EQ(isOn, i < lit) << level << " bar " << i;
        }
        EXPECT_EQ(on, lit) << level;
    }
}

// The popup takes its power-up from a static member. Values outside the enum must give the title
// "Error" and leave the prefab's icon and info text untouched.
TEST_F(StoreWidgetsTest, ThePopupAnnouncesThePowerUpOrSaysError)
{
    struct PopupCase
    {
        // A plain number, because 5 and -1 are not power-ups and are cast only when the popup is
        // prepared.
        int32_t value;
        const char* icon;
        const char* title;
        const char* info;
    };
    const PopupCase cases[] = {
        {0, "TeleportIcon", "Teleport", "Warp from table to table!"},
        {1, "FreezeTimeIcon", "Freeze Time", "Stop the clock!"},
        {2, "GhostIcon", "Ghost", "Turn invisible for a short time!"},
        {3, "AbductionIcon", "Alien Abduction", "Makes the teacher disappear!"},
        {4, "CandyIcon", "Sweet Talker", "Copy without anger!"},
        {5, "GhostIcon", "Error", ""},  // the prefab's own icon and empty text stay
        {-1, "GhostIcon", "Error", ""},
    };
    for (const PopupCase& c : cases)
    {
        // Set before the prefab is created, since the popup reads it while starting up.
        NewUpgradePopup::PowerUp = static_cast<PowerUpType>(c.value);
        InstantiateGUIPrefab::CreatePrefab(String::New("NewPowerup"));
        StepFrames(1);
        Ref<GameObject> popup = GameObject::Find(String::New("NewPowerup(Clone)"));
        ASSERT_TRUE(popup.Get()) << c.value;
        Ref<NewUpgradePopup> shown = popup->GetComponent<NewUpgradePopup>();
        EXPECT_EQ(SpriteName(shown->upgradeIcon), c.icon) << c.value;
        EXPECT_EQ(shown->upgradeText->text()->ToUTF8(), c.title) << c.value;
        EXPECT_EQ(shown->moreInfoText->text()->ToUTF8(), c.info) << c.value;
        // Destroyed at once, so that the next round's search by name cannot find this popup
        // instead of the new one.
        DivivUvozev::Object::DestroyImmediate(popup);
    }
}
} // namespace
