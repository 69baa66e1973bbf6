/*
 * Shows the finished level's result, pays its coins and then counts them up on screen. Start is a
 * coroutine: it waits for the intro, fills the labels, works out the two bonuses, optionally waits
 * for the promotion picture, and only then pays and saves. StartAnimations afterwards sets the
 * rate and the countCoins flag that let Update advance the coin label. The grade, coin and text
 * helpers hold the arithmetic and its limits, and PostScore also serves the older popup.
 */
#include "Game/Screens/CompletedPopUp.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Game/Classroom/GameController.h"
#include "Game/Data/FB.h"
#include "Game/Data/GameCenterManager.h"
#include "Game/Data/GameServiceButtons.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQUNetworkCheck.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapExtensions.h"
#include "Game/Map/StaticGateData.h"
#include "Game/Map/WebViewService.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/IntroController.h"
#include "Game/Screens/RequiredObject.h"
#include "Game/Screens/popUpsSc.h"
#include "Game/Services/FlurryWrapper.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/WWW.h"
#include "ScriptAPI/Core/YieldInstructions.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/Texture2D.h"

namespace
{
using BrenvikRuvov::Map::MapExtensions;

Ref<System::String> CompletedText(const std::string& text) { return System::String::New(text); }

constexpr int32_t kPromotionTextureSize = 4;
constexpr const char* kReleaseStatusKey = "Dusklark3_ReleaseStatus";
constexpr const char* kPromoImageKey = "Dusklark3_PromoImageURL";
} // namespace

int32_t CompletedPopUp::GradeIndexOf(int32_t credits)
{
    // Credits are exact steps, not ranges: any value not listed, 0 included, counts as index 0,
    // the failed grade.
    switch (credits)
    {
    case 10: return 1;
    case 20: return 2;
    case 30: return 3;
    case 35: return 4;
    default: return 0;
    }
}

int32_t CompletedPopUp::GradeCoins(const std::vector<int32_t>& coinsPerGrade, int32_t previousCredits, int32_t credits)
{
    // The size is cast to a signed number before 1 is taken off, so an empty list gives -1 and the
    // loop never runs. A list shorter than the grades pays only for the entries it has.
    const int32_t last = std::min(GradeIndexOf(credits), static_cast<int32_t>(coinsPerGrade.size()) - 1);
    int64_t sum = 0;
    // Pays only for grades newly reached. With coins {0, 50, 100, 150, 200}, going from 10 to 30
    // credits starts at index 2 and ends at 3, giving 100 + 150 = 250. An equal or lower grade
    // gives 0.
    for (int32_t grade = GradeIndexOf(previousCredits) + 1; grade <= last; ++grade)
        sum += coinsPerGrade[static_cast<size_t>(grade)];
    return AddCoins(sum, 0);
}

std::string CompletedPopUp::CreditsLeftText(int32_t creditsLeft, bool gatePass)
{
    // The gate pass is tested first, so its owner never sees a count, whatever is left. Otherwise
    // 12 gives "(12 left to beat Ruz!)", and 0 or a negative number gives the student line.
    if (gatePass)
        return "All Gates Open!";
    if (creditsLeft < 1)
        return "Student of the month!";
    return "(" + std::to_string(creditsLeft) + " left to beat Ruz!)";
}

int32_t CompletedPopUp::AddCoins(int64_t a, int64_t b)
{
    // The sum is made in 64 bits and then held between 0 and 2147483647, so 2147483000 + 1000
    // stays at the maximum instead of wrapping to a negative balance.
    const int64_t sum = a + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

void CompletedPopUp::Awake()
{
    _gameController = GameController::GetInstance();
    tmpPos = {0, 0, 0};
}

void CompletedPopUp::HideSocialSection()
{
    // The parts are gathered before the loop starts, so switching off a parent does not cut the
    // walk short. The false argument leaves out parts that are already inactive.
    for (const Ref<DivivUvozev::Transform>& part :
         RequiredObject(facebook).GetComponentsInChildren<DivivUvozev::Transform>(false))
        part->gameObject()->SetActive(false);
}

void CompletedPopUp::ShowBottomParts(bool withPromotion)
{
    // Both lists are written on every call, so the result does not depend on which parts were
    // active in the scene.
    for (const Ref<DivivUvozev::GameObject>& part : bottomPartWithoutPromotion)
        RequiredObject(part).SetActive(!withPromotion);
    for (const Ref<DivivUvozev::GameObject>& part : bottomPartWithPromotion)
        RequiredObject(part).SetActive(withPromotion);
}

Ref<System::Collections::IEnumerator> CompletedPopUp::Start()
{
    if (FB::IsLoggedIn())
        HideSocialSection();
    // Checks again each frame, so the wait ends when the intro clears its flag or when the
    // connection is lost; offline it is skipped altogether.
    while (InternetVerifier::HasInternetConnection() && IntroController::WaitingOnStart)
        co_yield nullptr;

    GameController& controller = RequiredObject(_gameController);
    const int32_t level = GameController::GetCurrentLevel() + 1;
    // ShownLevelNumber affects this label only; the record lookup and the A+ event below use the
    // plain number.
    RequiredObject(levelTxt).set_text(CompletedText("LEVEL " + std::to_string(ShownLevelNumber(level))));

    BrenvikRuvov::Map::Map& map = RequiredObject(BrenvikRuvov::Map::Map::Instance());
    BrenvikRuvov::Map::ILevelService* levels = map.LevelService();
    if (!levels)
        ScriptRuntime::ThrowNullReference();
    const int32_t previous = controller.lastLevelCredits;
    const int32_t total = MapExtensions::GetTotalCredits(levels);
    const int32_t credits = MapExtensions::GetGradeCredits(levels->GetLevel(level).Get());
    RequiredObject(creditsTxt).set_text(CompletedText("+ " + std::to_string(credits) + " credits"));
    SendGameCenterScore(total);

    // May be negative when the total is already beyond the current gate; CreditsLeftText accepts
    // that.
    const int32_t left =
        MapExtensions::GetCreditsRequiredForGate(&map, StaticGateData::currentGateNumber()) - total;
    Ref<PersistenceManager> saved = PersistenceManager::Instance();
    const bool gatePass = RequiredObject(RequiredObject(saved).User).GatePass();
    RequiredObject(creditsToNextYearTxt).set_text(CompletedText(CreditsLeftText(left, gatePass)));

    // One factor is widened before the multiplication, so a large product can't overflow 32 bits
    // before AddCoins limits it. 12 answers at 5 coins each give 60.
    _cheatingCoinBonus =
        AddCoins(static_cast<int64_t>(controller.GetCurrentNumOfAnswers()) * controller.coinsPerChunk, 0);
    const System::ArrayOf<int32_t>& perGrade = controller.coinsPerGrade;
    _gradeCoinBonus = GradeCoins(std::vector<int32_t>(perGrade.begin(), perGrade.end()), previous, credits);

    const bool allowed = saved->ShowDL3_CrossPromotionBanner();
    // A key that was never stored reads as 0, so the promotion stays off until the status is
    // exactly 1.
    const bool released = ZQUPlayerPrefsWrapperSc::GetValue(CompletedText(kReleaseStatusKey), int32_t(0)) == 1;
    const bool showCrossPromotion = allowed && released;
    ShowBottomParts(showCrossPromotion);

    Ref<DivivUvozev::GameObject> cameraObject = DivivUvozev::GameObject::FindWithTag(CompletedText("MainCamera"));
    DivivUvozev::Camera& camera = RequiredObject(RequiredObject(cameraObject).GetComponent<DivivUvozev::Camera>());
    // The move below adds distance to what the camera looks at, so a short far plane is lengthened
    // first; one at kMinFarClip or beyond is kept.
    if (camera.farClipPlane() < kMinFarClip)
        camera.set_farClipPlane(kFarClip);
    cameraObject->transform()->Translate(0, 0, -kCameraBackOff);

    if (showCrossPromotion)
    {
        DivivUvozev::Vector3 at = transform()->position();
        at.y += kPromotionLift;
        transform()->set_position(at);
        // Start is suspended here until ShowPromotion has finished, so the payout and the coin
        // count come after the picture.
        co_yield StartCoroutine(ShowPromotion());
    }
    if (GradeIndexOf(credits) == kAPlusGradeIndex)
        BrenvikSocialServices::GameCenter::GooglePlayEvents::APlus(level);

    // The record is read again: a sync during the picture's download may have replaced it.
    UserWrapper& payee = RequiredObject(RequiredObject(PersistenceManager::Instance()).User);
    // The coins are added and saved before the count-up begins. The animation is display only, and
    // cutting it short changes nothing in the balance.
    payee.set_Coins(AddCoins(payee.Coins(), Bonus()));
    payee.Save();
    StartCoroutine(StartAnimations());
}

// The next game's picture, shown once downloaded; only a web address is
// fetched, and a failed download leaves the small blank texture.
Ref<System::Collections::IEnumerator> CompletedPopUp::ShowPromotion()
{
    // Created before the address is checked, so a sprite can be made on every path, with or
    // without a download.
    Ref<DivivUvozev::Texture2D> texture = DivivUvozev::Texture2D::New(
        kPromotionTextureSize, kPromotionTextureSize, DivivUvozev::TextureFormat::RGBA32, false);
    const std::string url =
        KitText::Of(ZQUPlayerPrefsWrapperSc::GetValue(CompletedText(kPromoImageKey), System::String::Empty()));
    if (popUpsSc::IsWebAddress(url))
    {
        Ref<DivivUvozev::WWW> www = DivivUvozev::WWW::New(CompletedText(url).Get());
        co_yield www;
        // An empty error text is the sign of success; otherwise the texture keeps its small size.
        if (KitText::Of(www->error()).empty())
            www->LoadImageIntoTexture(texture);
    }
    else
        DivivUvozev::Debug::LogWarning(CompletedText("CompletedPopUp: promotion picture address is not a web address: " + url));
    FlurryWrapper::DL3PomotingImpression(GameController::GetCurrentLevel());
    // Measured after the download because loading an image resizes the texture; the rectangle then
    // covers the whole picture.
    const DivivUvozev::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    RequiredObject(dl3PromotionImage).set_sprite(DivivUvozev::Sprite::Create(texture, whole, {0.5f, 0.5f}, 1));
}

Ref<System::Collections::IEnumerator> CompletedPopUp::StartAnimations()
{
    co_yield DivivUvozev::WaitForSeconds::New(kCountStartWait);
    // Update adds deltaTime, which follows the time scale, so a scale of 1 makes the count last
    // kCountSeconds of real time.
    DivivUvozev::Time::set_timeScale(1);
    // Coins per second: the rate adapts to the bonus, so a large and a small one take equally long
    // to count.
    _totalCps = static_cast<float>(Bonus()) / kCountSeconds;
    _totalCoinCounter = 0;
    RequiredObject(totalCoinsText).set_text(CompletedText("+ 0 coins"));
    countCoins = true;
}

void CompletedPopUp::Update()
{
    const int32_t bonus = Bonus();
    // Idle until StartAnimations sets the flag, and again once the counter reaches the bonus. A
    // bonus of 0 stops here at once and leaves "+ 0 coins".
    if (!countCoins || _totalCoinCounter >= static_cast<float>(bonus))
        return;
    _totalCoinCounter += _totalCps * DivivUvozev::Time::deltaTime();
    // The counter can step past the bonus in its last frame, so the text is capped. With a bonus
    // of 300, a counter of 298.5 and a step of 5, the floor is 303 and 300 is shown.
    const int32_t shown = std::min(static_cast<int64_t>(std::floor(_totalCoinCounter)), static_cast<int64_t>(bonus));
    RequiredObject(totalCoinsText).set_text(CompletedText("+ " + std::to_string(shown) + " coins"));
}

void CompletedPopUp::SendGameCenterScore(int32_t score) { PostScore(LEADERBOARD_ID, score); }

void CompletedPopUp::PostScore(const std::string& leaderboard, int32_t score)
{
    using BrenvikSocialServices::GameCenter::GameCenterManager;
    // Without a connection or a signed-in player the score is dropped here, not queued for later.
    if (!ZQUNetworkCheck::HasInternetConnection(false) || !GameCenterManager::GetImplementation()->IsAuthenticated())
        return;
    // The callback is a static function without a target object, so the answer may arrive after
    // the popup is gone.
    GameCenterManager::GetImplementation()->SetPlayerScore(
        CompletedText(leaderboard), score, GameCenterManager::Callback::New<&CompletedPopUp::ScorePosted>());
}

void CompletedPopUp::ScorePosted(bool result)
{
    DivivUvozev::Debug::Log(CompletedText(std::string("GameCenter SetPlayerScore success:") + (result ? "True" : "False")));
}

void CompletedPopUp::Callback(Ref<System::String> action)
{
    const std::string name = KitText::Of(action);
    DivivUvozev::Debug::Log(CompletedText("[WEBVIEW] callback " + name));
    // Other actions are only logged; "exit" alone closes the web view.
    if (name == "exit")
        WebViewService::Hide();
}

void CompletedPopUp::DescribeScriptClass(ScriptRuntime::ClassBuilder<CompletedPopUp>& b)
{
    using C = CompletedPopUp;
    constexpr uint32_t pub = ScriptRuntime::kFieldPublic;
    // Marks working state that is rebuilt at run time, in contrast to the references set in the
    // scene. countCoins combines public with not serialized, so a stored scene can't start the
    // count early.
    constexpr uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "CompletedPopUp")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("levelTxt", &C::levelTxt, pub)
        .Field("creditsTxt", &C::creditsTxt, pub)
        .Field("creditsToNextYearTxt", &C::creditsToNextYearTxt, pub)
        .Field("totalCoinsText", &C::totalCoinsText, pub)
        .Field("facebook", &C::facebook, pub)
        .Field("dl3PromotionImage", &C::dl3PromotionImage, pub)
        .Field("_gameController", &C::_gameController, kept)
        .Field("_cheatingCoinBonus", &C::_cheatingCoinBonus, kept)
        .Field("_gradeCoinBonus", &C::_gradeCoinBonus, kept)
        .Field("bottomPartWithoutPromotion", &C::bottomPartWithoutPromotion, pub)
        .Field("bottomPartWithPromotion", &C::bottomPartWithPromotion, pub)
        .Field("tmpPos", &C::tmpPos, kept)
        .Field("countCoins", &C::countCoins, pub | ScriptRuntime::kFieldNotSerialized)
        .Field("_totalCps", &C::_totalCps, kept)
        .Field("_totalCoinCounter", &C::_totalCoinCounter, kept)
        .Method<&C::Awake>("Awake")
        .Method<&C::Start>("Start")
        .Method<&C::Update>("Update")
        .Method<&C::OnDestroy>("OnDestroy")
        .Method<&C::StartAnimations>("StartAnimations")
        .Method<&C::Callback>("Callback")
        .Method<&C::SendGameCenterScore>("SendGameCenterScore")
        .Method<&C::ScorePosted>("ScorePosted");
}
