/*
 * Reacts to presses on the game-service buttons: shows the leaderboard, starts a sign-in, or runs
 * the quest flow up to paying a reward. The quest flow goes from the press, through a sign-in if
 * one is needed, to the quests screen, and from there accepts a quest or claims a milestone. Each
 * step binds the next one as a delegate on the button, so the flow goes on when the service
 * answers. It raises the visibility flags of GameCenterManager before a service screen opens and
 * lowers them in the answer.
 */
#include "Game/Data/GameServiceButtons.h"

#include "Game/Data/GameCenterManager.h"
#include "Game/Data/JsonMapper.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/ZQUNetworkCheck.h"
#include "Game/Kit/ZQUOverLayMsg.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/TouchUtils.h"
#include "Game/Screens/UGUIController.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

namespace BrenvikSocialServices::GameCenter
{
namespace
{
void ButtonLog(const std::string& text) { DivivUvozev::Debug::Log(System::String::New(text)); }
void ShowOverlayWithOk(const char* text) { ZQUOverLayMsg::Instance()->Show(System::String::New(text), true, false); }
const char* ButtonTrueFalse(bool value) { return value ? "True" : "False"; }
} // namespace

// On any platform but the iPhone player the whole object is switched off, so the button cannot be
// pressed there.
void ZQUGameCenterShareBtn::Awake()
{
    if (DivivUvozev::Application::platform() != DivivUvozev::RuntimePlatform::IPhonePlayer)
        gameObject()->SetActive(false);
}

// Signed in, a press shows the leaderboard. Otherwise it only starts the sign-in, and since
// OnSignedIn just logs the result, the leaderboard takes a second press.
void ZQUGameCenterShareBtn::OnMouseUpAsButton()
{
    ButtonLog("ZQUGameCenterShareBtn OnMouseUpAsButton");
    if (!ZQUNetworkCheck::HasInternetConnection(false))
    {
        ButtonLog("ZQUGameCenterShareBtn No Internet Connection!");
        return ShowOverlayWithOk("No Internet Connection!");
    }
    Ref<IGameCenter> service = GameCenterManager::GetImplementation();
    if (service->IsAuthenticated())
        return service->ShowLeaderboard();
    ButtonLog("ZQUGameCenterShareBtn OnMouseUpAsButton Authenticate check");
    // Goes to the service directly and not through GameCenterManager::Authenticate, so
    // isGameCenterVisible is not raised during this sign-in.
    service->Authenticate(
        IGameCenter::Callback::New<&ZQUGameCenterShareBtn::OnSignedIn>(Ref<ZQUGameCenterShareBtn>(this)));
}

void ZQUGameCenterShareBtn::OnSignedIn(bool authenticated)
{
    ButtonLog(std::string("ZQUGameCenterShareBtn OnMouseUpAsButton Authenticate ") + ButtonTrueFalse(authenticated));
}

// Only hides the button; this step does not bring it back if the player signs out later.
void GPlusConnect::FollowSignIn()
{
    if (GameCenterManager::GetImplementation()->IsAuthenticated())
        gameObject()->SetActive(false);
}

void GPlusConnect::OnMouseUpAsButton()
{
    // Authenticate's answer invokes the callback without a null test, so a method is bound here
    // instead of passing null.
    GameCenterManager::Authenticate(IGameCenter::Callback::New<&GPlusConnect::IgnoreAnswer>(Ref<GPlusConnect>(this)));
}

void GoogleQuestsButton::Awake()
{
    Ref<DivivUvozev::Transform> t = transform();
    const DivivUvozev::Vector3 scale = t->localScale();
    // The height scale is derived from the width scale, and the old y is dropped. At an aspect of
    // 0.75 y equals x; with x = 2 and an aspect of 0.5625, y becomes 2 * 0.5625 / 0.75 = 1.5.
    t->set_localScale(DivivUvozev::Vector3{scale.x, scale.x * UGUIController::originalAspect / 0.75f, scale.z});
}

void GoogleQuestsButton::ShowQuests()
{
    // A press that also touches the UGUI layer is dropped without a log or a message.
    if (Brenvik::TouchUtils::IsTouchingUGUI())
        return;
    ButtonLog("GoogleQuests Authentication Check");
    if (!InternetVerifier::HasInternetConnection())
    {
        ButtonLog("GoogleQuests No Internet Connection!");
        return ShowOverlayWithOk("No Internet Connection!");
    }
    // The press is not lost when a sign-in is needed: OnSignedIn opens the quests screen itself
    // once the player is signed in.
    if (!GameCenterManager::GetImplementation()->IsAuthenticated())
    {
        ButtonLog("GoogleQuests Authentication checked");
        GameCenterManager::isGameCenterVisible = true;
        return GameCenterManager::Authenticate(
            IGameCenter::Callback::New<&GoogleQuestsButton::OnSignedIn>(Ref<GoogleQuestsButton>(this)));
    }
    OpenQuestsScreen();
}

void GoogleQuestsButton::OpenQuestsScreen()
{
    // Stays true until OnQuestsScreen hears that the screen is done, whatever its result.
    GameCenterManager::isAchievmentsVisible = true;
    PlayGamesPlatform::Instance()->Quests()->ShowAllQuestsUI(
        QuestsClient::UiCallback::New<&GoogleQuestsButton::OnQuestsScreen>(Ref<GoogleQuestsButton>(this)));
}

// Second half of a press that found no signed-in player. A refusal ends the flow with a message,
// and the player has to press again.
void GoogleQuestsButton::OnSignedIn(bool authenticated)
{
    GameCenterManager::isGameCenterVisible = false;
    if (authenticated)
        return OpenQuestsScreen();
    ShowOverlayWithOk("Login to Game Center\nthrough Settings/App!");
}

// The result picks which argument counts: 1 uses the milestone, 0 uses the quest. With any other
// value both are ignored and only the flag is lowered.
void GoogleQuestsButton::OnQuestsScreen(int32_t result, Ref<Quest> quest, Ref<QuestMilestone> milestone)
{
    GameCenterManager::isAchievmentsVisible = false;
    if (result == 1)
        ClaimMilestone(milestone);
    else if (result == 0)
        AcceptQuest(quest);
}

void GoogleQuestsButton::AcceptQuest(Ref<Quest> toAccept)
{
    PlayGamesPlatform::Instance()->Quests()->Accept(
        toAccept, QuestsClient::AcceptCallback::New<&GoogleQuestsButton::OnAccepted>(Ref<GoogleQuestsButton>(this)));
}

// Accepting changes nothing in the game's own data; status 0 is logged and other values pass
// silently. A null quest or a quest without a name is logged with an empty name.
void GoogleQuestsButton::OnAccepted(int32_t status, Ref<Quest> quest)
{
    if (status == 0)
        ButtonLog("GOOGLEQUESTS: ACCEPTED " + (quest.Get() && quest->Name.Get() ? quest->Name->ToUTF8() : std::string()));
}

// Nothing is paid yet: the payout waits until OnClaimed hears that the service took the claim.
void GoogleQuestsButton::ClaimMilestone(Ref<QuestMilestone> toClaim)
{
    PlayGamesPlatform::Instance()->Quests()->ClaimMilestone(
        toClaim, QuestsClient::ClaimCallback::New<&GoogleQuestsButton::OnClaimed>(Ref<GoogleQuestsButton>(this)));
}

// A reward that does not read pays nothing; the log names why.
void GoogleQuestsButton::OnClaimed(int32_t status, Ref<Quest>, Ref<QuestMilestone> milestone)
{
    // Tested before the milestone is touched. The code below reads it without a null test, so it
    // must be set whenever the status is 0.
    if (status != 0)
        return;
    // The reward's bytes are taken over one by one as the characters of a JSON text, zero bytes
    // included, without any conversion.
    std::string text;
    for (uint8_t byte : milestone->CompletionRewardData)
        text.push_back(char(byte));
    ButtonLog("GOOGLEQUESTS: REWARDED " + text);
    Ref<GoogleQuestReward> reward;
    try
    {
        // Reading ends before a balance is touched, so a text that fails halfway cannot pay out
        // part of a reward.
        reward = JsonMapper::ToObject<GoogleQuestReward>(System::String::New(text));
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        DivivUvozev::Debug::LogException(e.GetException());
        return;
    }
    // A null reward has no amounts to add, so the player's data is left alone and not saved.
    if (!reward.Get())
        return;
    Ref<PersistenceManager> pm = PersistenceManager::Instance();
    // Amounts are added to what the player has, not put in its place: with 100 coins and 1 excuse,
    // a reward of 50 and 2 sets 150 and 3.
    pm->User->set_Coins(pm->User->Coins() + reward->Coins);
    pm->User->set_Excuses(pm->User->Excuses() + reward->Excuses);
    // One save after both additions, so it holds the coins and the excuses together.
    pm->Save();
}

void ZQUGameCenterShareBtn::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUGameCenterShareBtn>& b)
{
    using C = ZQUGameCenterShareBtn;
    b.Name("BrenvikSocialServices.GameCenter", "ZQUGameCenterShareBtn")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&C::Awake>("Awake")
        .Method<&C::Start>("Start")
        .Method<&C::Update>("Update")
        .Method<&C::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&C::OnSignedIn>("OnSignedIn");
}

void GPlusConnect::DescribeScriptClass(ScriptRuntime::ClassBuilder<GPlusConnect>& b)
{
    using C = GPlusConnect;
    b.Name("BrenvikSocialServices.GameCenter", "GPlusConnect")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&C::Start>("Start")
        .Method<&C::Update>("Update")
        .Method<&C::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&C::IgnoreAnswer>("IgnoreAnswer");
}

// These are the two amounts OnClaimed pays; a further kind of reward would need a field here and
// an addition there.
void GoogleQuestReward::DescribeScriptClass(ScriptRuntime::ClassBuilder<GoogleQuestReward>& b)
{
    b.Name("BrenvikSocialServices.GameCenter", "GoogleQuestReward")
        .Field("Coins", &GoogleQuestReward::Coins)
        .Field("Excuses", &GoogleQuestReward::Excuses);
}

// OnSignedIn, OnQuestsScreen, OnAccepted and OnClaimed are listed as the delegate targets of the
// quest flow. The steps called directly, such as OpenQuestsScreen and ClaimMilestone, are not
// registered.
void GoogleQuestsButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<GoogleQuestsButton>& b)
{
    using C = GoogleQuestsButton;
    b.Name("BrenvikSocialServices.GameCenter", "GoogleQuestsButton")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&C::Awake>("Awake")
        .Method<&C::Start>("Start")
        .Method<&C::Update>("Update")
        .Method<&C::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&C::OnSignedIn>("OnSignedIn")
        .Method<&C::OnQuestsScreen>("OnQuestsScreen")
        .Method<&C::OnAccepted>("OnAccepted")
        .Method<&C::OnClaimed>("OnClaimed");
}

// Registers just a name and a base class, with no methods or fields for scripts to find.
void GooglePlayEvents::DescribeScriptClass(ScriptRuntime::ClassBuilder<GooglePlayEvents>& b)
{
    b.Name("BrenvikSocialServices.GameCenter", "GooglePlayEvents").Base<DivivUvozev::MonoBehaviour>();
}
} // namespace BrenvikSocialServices::GameCenter
