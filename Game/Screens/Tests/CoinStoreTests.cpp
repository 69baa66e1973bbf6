// The coin store on the shipped "Store" prefab: opening with and without its
// backdrop and on a tab, the amounts of the level data's "StoreData" and
// their bad forms, the free-coins button as the connection and the video
// readiness change, the video's pay, and the closing notices.
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Game/Data/PersistenceManager.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/OpenStore.h"
#include "Game/Screens/StoreController.h"
#include "Game/Screens/Testing/StoreScreensTest.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/ScriptRuntime/File.h"
#include "Sdk/Scripts/Testing/SdkTestClasses.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/UI/Controls/Button.h"
#include "ScriptAPI/UI/Core/BaseVertexEffect.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "ScriptAPI/UI/Core/Text.h"

namespace
{
using DivivUvozev::GameObject;
using System::String;
using Status = InternetVerifier::ConnectionStatus;

// Each value is put in as ready plist markup and is not escaped, so a caller chooses its type as
// well. That is how a test can give an amount as a string.
std::string StoreDataPlist(const std::vector<std::pair<const char*, std::string>>& entries)
{
    std::string body = "<key>StoreData</key><dict>";
    for (const auto& [key, value] : entries)
        body += std::string("<key>") + key + "</key>" + value;
    return body + "</dict>";
}

std::string PlistInt(int32_t value) { return "<integer>" + std::to_string(value) + "</integer>"; }

// Scales each channel to 0..255 and allows 0.6, a little over half a step, for float rounding. A
// channel of 0.39 gives 99.45 and matches 99, while one of 98/255 is a full step away and fails.
bool NearBytes(const DivivUvozev::Color& c, int r, int g, int b, int a)
{
    auto same = [](float value, int byte) { return std::abs(value * 255.0f - float(byte)) < 0.6f; };
    return same(c.r, r) && same(c.g, g) && same(c.b, b) && same(c.a, a);
}

// Opens the shipped screen on level data and a player that the tests choose. The data has to be in
// place before the screen's first frame, in which it reads its amounts, so SetUp supplies a full
// set and a test that wants another replaces it before opening.
class CoinStoreTest : public StoreScreensTest
{
protected:
    void SetUp() override
    {
        StoreScreensTest::SetUp();
        UseLevelData(StoreLevelDataPlist("", StoreDataPlist({{StoreController::LargeCoinsItemID, PlistInt(5000)},
                                                         {StoreController::SmallCoinsItemID, PlistInt(1500)},
                                                         {StoreController::LargeExcusesItemID, PlistInt(10)},
                                                         {StoreController::SmallExcusesItemID, PlistInt(3)},
                                                         {StoreController::FreeCoinsID, PlistInt(175)}})));
        // The starting balance of 40 coins is what the video test adds to.
        SetPlayer(40, 2);
    }
    // A new screen, started.
    Ref<StoreController> Open(bool visible)
    {
        Ref<StoreController> store = StoreController::Open(visible);
        // The amounts and their texts are filled in during this frame; before it the screen still
        // has its built-in values.
        StepFrames(1);
        return store;
    }
    static std::string TextOf(const Ref<DivivUvozev::UI::Text>& text) { return text->text()->ToUTF8(); }
    // Asks the manager for its user each time, so the answer also follows a user that has been
    // replaced.
    static int32_t Coins() { return PersistenceManager::Instance()->User->Coins(); }
};

TEST_F(CoinStoreTest, TheBackdropAndBgShowExactlyWhenAskedAndATabComesUnderPanelsRoot)
{
    for (const bool visible : {false, true})
    {
        Ref<StoreController> store = Open(visible);
        ASSERT_TRUE(store.Get()) << visible;
        // Two separate things make up the background: the Image component on the screen's root,
        // switched by enabled, and the child "bg", switched as a whole object.
        EXPECT_EQ(store->GetComponent<DivivUvozev::UI::Image>()->enabled(), visible);
        EXPECT_EQ(store->transform()->Find(String::New("bg"))->gameObject()->activeSelf(), visible);
        // Immediate, because a screen that lasted until the end of the frame would still be under
        // the canvas when the next Open looks there.
        DivivUvozev::Object::DestroyImmediate(store->gameObject());
    }
    GameObject::New(String::New("Opener"))->AddComponent<OpenStore>()->Excuses();
    StepFrames(1);
    Ref<GameObject> tab = GameObject::Find(String::New("ExcusesPanel"));
    ASSERT_TRUE(tab.Get());
    EXPECT_EQ(tab->transform()->parent()->gameObject()->name()->ToUTF8(), "PanelsRoot");
    // Two steps up from the tab: PanelsRoot, then the screen's root, which carries the controller.
    Ref<StoreController> shown = tab->transform()->parent()->parent()->GetComponent<StoreController>();
    ASSERT_TRUE(shown.Get());
    EXPECT_TRUE(shown->GetComponent<DivivUvozev::UI::Image>()->enabled());
    // Only the tab asked for moves under PanelsRoot; the coins panel stays where it was.
    EXPECT_NE(GameObject::Find(String::New("CoinsPanel"))->transform()->parent()->gameObject()->name()->ToUTF8(),
              "PanelsRoot");
}

TEST_F(CoinStoreTest, WithoutACanvasNothingOpensAndAMissingTabIsAnError)
{
    EXPECT_ANY_THROW(StoreController::OpenTabByName(String::New("NoSuchPanel")));
    EXPECT_TRUE(GameObject::Find(String::New("Store(Clone)")).Get()) << "made before the error";
    DivivUvozev::Object::DestroyImmediate(GameObject::Find(String::New("Store(Clone)")));
    // The leftover clone and then the canvas are removed, so the calls below start with neither.
    DivivUvozev::Object::DestroyImmediate(GameObject::Find(String::New("Canvas")));
    // Open answers null without a canvas, whereas opening a tab raises an error, so a caller of
    // Open has to test the result.
    EXPECT_TRUE(StoreController::Open(true).Get() == nullptr);
    EXPECT_ANY_THROW(StoreController::OpenCoinsTab());
}

TEST_F(CoinStoreTest, TheStoreDataSetsEachAmountAndItsTextAndBadEntriesStopTheReading)
{
    Ref<StoreController> store = Open(true);
    ASSERT_TRUE(store.Get());
    EXPECT_EQ(store->LargeCoinsAmount, 5000);
    EXPECT_EQ(store->SmallExcusesAmount, 3);
    EXPECT_EQ(store->FreeCoinsAmount, 175);
    EXPECT_EQ(TextOf(store->LargeCoinsAmountText), "5000");
    EXPECT_EQ(TextOf(store->SmallCoinsAmountText), "1500");
    EXPECT_EQ(TextOf(store->LargeExcusesAmountText), "10");
    EXPECT_EQ(TextOf(store->SmallExcusesAmountText), "3");
    EXPECT_EQ(TextOf(store->FreeCoinsAmountText), "175");
    DivivUvozev::Object::DestroyImmediate(store->gameObject());  // Open answers the first screen under the canvas

    // Read in the order large coins, small coins, large excuses, small excuses, free coins.
    struct DataCase
    {
        const char* what;
        std::string data;
        int32_t largeCoins, smallCoins, largeExcuses;
    };
    // 3, 4 and 2 are the amounts that stay when no entry replaces them. In the negative row large
    // coins becomes 9, then -50 is refused and the reading ends, so small coins keeps 4 and large
    // excuses 2.
    const DataCase cases[] = {
        {"no StoreData", "", 3, 4, 2},
        {"small coins missing", StoreDataPlist({{StoreController::LargeCoinsItemID, PlistInt(9)}}), 9, 4, 2},
        {"small coins negative",
         StoreDataPlist({{StoreController::LargeCoinsItemID, PlistInt(9)}, {StoreController::SmallCoinsItemID, PlistInt(-50)}}), 9, 4,
         2},
        {"large excuses in words",
         StoreDataPlist({{StoreController::LargeCoinsItemID, PlistInt(9)},
                    {StoreController::SmallCoinsItemID, PlistInt(8)},
                    {StoreController::LargeExcusesItemID, "<string>many</string>"}}),
         9, 8, 2},
        {"StoreData not a dictionary", "<key>StoreData</key><integer>3</integer>", 3, 4, 2},
    };
    for (const DataCase& c : cases)
    {
        UseLevelData(StoreLevelDataPlist("", c.data));
        // Opened directly and not through the helper, so that the log can be cleared between
        // making the screen and the frame that reads the data.
        Ref<StoreController> other = StoreController::Open(true);
        ASSERT_TRUE(other.Get());
        ClearLog();
        StepFrames(1);
        EXPECT_EQ(other->LargeCoinsAmount, c.largeCoins) << c.what;
        EXPECT_EQ(other->SmallCoinsAmount, c.smallCoins) << c.what;
        EXPECT_EQ(other->LargeExcusesAmount, c.largeExcuses) << c.what;
        // Free coins are read last, so a stop at any earlier entry leaves their built-in 150.
        EXPECT_EQ(other->FreeCoinsAmount, 150) << c.what;
        // Only the row without data gets this message, once. A present but bad entry is logged as
        // an exception instead, and the screen stays usable with the amounts read so far.
        EXPECT_EQ(MessagesHolding("No StoreData node found"), c.data.empty() ? 1u : 0u) << c.what;
        EXPECT_GE(MessagesHolding(c.data.empty() ? "No StoreData" : "Exception"), 1u) << c.what;
        DivivUvozev::Object::DestroyImmediate(other->gameObject());
    }
}

TEST_F(CoinStoreTest, TheFreeCoinsButtonIsGreyAndOffUnlessOnlineWithAReadyVideo)
{
    struct ButtonCase
    {
        bool online;
        int32_t videoReady;
        bool ready;
    };
    // The first row comes back at the end to show that the button recovers from grey as well as
    // turning to it.
    const ButtonCase cases[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}, {false, 0, false}, {true, 1, true}};
    Ref<StoreController> store = Open(true);
    ASSERT_TRUE(store.Get());
    Ref<InternetVerifier> verifier = InternetVerifier::Instance();
    ASSERT_TRUE(verifier.Get());
    for (const ButtonCase& c : cases)
    {
        // The readiness and the status are set before the notice, because the button works out its
        // look when the notice arrives.
        ZoltNativeFake().rewardedReadyAnswer = c.videoReady;
        InternetVerifier::connectionStatus = c.online ? Status::ON : Status::OFF;
        verifier->OnInternetStatusChanged.Invoke(c.online);  // the verifier's next result
        const std::string what = std::to_string(c.online) + " " + std::to_string(c.videoReady);
        EXPECT_TRUE(c.ready ? NearBytes(store->FreeCoinsImage->color(), 255, 255, 255, 255)
                            : NearBytes(store->FreeCoinsImage->color(), 99, 99, 99, 199))
            << what;
        EXPECT_TRUE(c.ready ? NearBytes(store->FreeCoinsPriceText->color(), 255, 255, 255, 255)
                            : NearBytes(store->FreeCoinsPriceText->color(), 56, 56, 56, 255))
            << what;
        EXPECT_EQ(store->FreeCoinsPriceText->GetComponent<DivivUvozev::UI::Outline>()->enabled(), c.ready) << what;
        EXPECT_EQ(store->FreeCoinsImage->GetComponent<DivivUvozev::UI::Button>()->enabled(), c.ready) << what;
    }
    // The status is static and outlives this test, so it is put back.
    InternetVerifier::connectionStatus = Status::OFF;
}

TEST_F(CoinStoreTest, AWatchedVideoPaysTheFreeCoinsAndSavesAndASkippedOneNothing)
{
    Ref<StoreController> store = Open(false);
    ASSERT_TRUE(store.Get());
    const std::string saved = PersistenceManager::UserFilePath()->ToUTF8();
    // With the old file gone, its presence further down can only mean that the payment saved it.
    // The skipped video is checked first, while there is still no file.
    std::remove(saved.c_str());
    ZOLTWrapper::Instance()->rewardedAdDidClose(false);
    EXPECT_EQ(Coins(), 40);
    EXPECT_FALSE(System::IO::File::Exists(PersistenceManager::UserFilePath()));
    ZOLTWrapper::Instance()->rewardedAdDidClose(true);
    // 40 from SetUp plus the 175 of the level data.
    EXPECT_EQ(Coins(), 215);
    EXPECT_TRUE(System::IO::File::Exists(PersistenceManager::UserFilePath()));

    // Leaves room for 100 coins while the video pays 175, so a plain sum would be 75 past the
    // largest int.
    PersistenceManager::Instance()->User->set_Coins(INT_MAX - 100);
    ZOLTWrapper::Instance()->rewardedAdDidClose(true);
    EXPECT_EQ(Coins(), INT_MAX) << "the balance holds at its limit instead of wrapping";

    // A screen disabled and enabled again no longer hears videos.
    PersistenceManager::Instance()->User->set_Coins(0);
    // Disabling drops the listener and enabling does not take it up again. The balance starts from
    // 0 so that a payment would show as 175.
    store->gameObject()->SetActive(false);
    store->gameObject()->SetActive(true);
    ZOLTWrapper::Instance()->rewardedAdDidClose(true);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(CoinStoreTest, ClosingRaisesTheClosedNoticeTwiceWithThePurchaseFlag)
{
    Ref<SdkTests::EventProbe> recorder = MakeRef<SdkTests::EventProbe>();
    recorder->name = "closed";
    StoreController::OnStoreClosed += StoreController::ClosedHandler::New<&SdkTests::EventProbe::OnBool>(recorder);
    // The list of heard events is shared, so it is emptied before the screen opens.
    SdkTests::Heard().clear();
    Ref<StoreController> store = Open(true);
    ASSERT_TRUE(store.Get());
    DivivUvozev::Object::Destroy(store->gameObject());
    StepFrames(1);
    // The probe writes its name and the flag it was given; the flag is false as nothing was
    // bought. One closing calls each handler twice, so a handler must bear being run again.
    EXPECT_EQ(SdkTests::Heard(), (std::vector<std::string>{"closed false", "closed false"}));
}
} // namespace
