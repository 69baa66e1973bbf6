/*
 * Builds a feed post from configured settings and sends it as a task. There are two ways into
 * Share: a tap goes straight there, while ConnectAndShare logs in first and shares from the login
 * callback. Share starts the post and raises the overlay message; OnFBShareComplete is the task's
 * continuation, which lowers the overlay, reports a success and clears the wait flag on the game
 * controller.
 */
#include "Game/Screens/FBShareBtn.h"

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/ProgressBarFront.h"
#include "Game/Data/BrenvikFacebook.h"
#include "Game/Data/BrenvikSocial.h"
#include "Game/Data/FB.h"
#include "Game/Data/ZQUFaceBookService.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQUFlurrySc.h"
#include "Game/Kit/ZQULocalConfig.h"
#include "Game/Kit/ZQUOverLayMsg.h"
#include "Game/Map/MapUtils.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Services/FlurryWrapper.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"

namespace
{
using System::String;

void LogShare(const char* text) { DivivUvozev::Debug::Log(String::New(text)); }

// Passes the fallback along with the key and turns the answer into a std::string, so that callers
// can join it with other text.
std::string ShareSetting(const char* key, const char* fallback)
{
    return KitText::Of(ZQULocalConfig::Instance()->GetValue(String::New(key), String::New(fallback)));
}
} // namespace

// The remote user is looked up only when there is a connection. The test is made once, and nothing
// in this class activates the object again if the connection comes later.
void FBShareBtn::Start()
{
    if (!BrenvikSocialServices::BrenvikSocial::HasInternetConnection() ||
        !BrenvikRuvov::Map::MapUtils::DoesRemoteParseUserExist())
        gameObject()->SetActive(false);
}

void FBShareBtn::OnMouseUpAsButton()
{
    // Start's test may be long past by the time of a tap, so the connection is asked for again.
    if (!InternetVerifier::HasInternetConnection())
    {
        ZQUOverLayMsg::Instance()->Show(String::New("No Interent \n Please Try Again"), true, false);
        return;
    }
    LogShare("FBShareBtn.OnMouseUpAsButton");
    Share();
}

Ref<BrenvikSocialServices::PostDescriptor> FBShareBtn::MakePost()
{
    Ref<BrenvikSocialServices::PostDescriptor> post = MakeRef<BrenvikSocialServices::PostDescriptor>();
    // Joins the brag text, a space, the game's handle, " by " and the publisher's handle. The one
    // result serves as both caption and description.
    const std::string caption = std::string(kBragText) + " " + ShareSetting("shareGameHandle", "@dusklark2") +
                                " by " + ShareSetting("sharePublisherHandle", "@brenvik");
    post->Link = String::New(ShareSetting("shareStoreLink", "https://store.classroom.invalid/dusklark-2"));
    post->LinkName = String::New(kLinkName);
    post->LinkCaption = String::New(caption);
    post->LinkDescription = String::New(caption);
    // The slash is added here, so the setting is expected without one at its end; the file name is
    // the constant kSharePicture.
    post->Picture = String::New(ShareSetting("s3CloudFrontDomain", "http://config.classroom.invalid") + "/" +
                                kSharePicture);
    return post;
}

void FBShareBtn::Share()
{
    // Nothing has been changed at this point, so a scene without the object leaves the flag, the
    // feed and the overlay as they were.
    if (DivivUvozev::GameObject::Find(String::New("Zarezuruz")).Get() == nullptr)
        return;
    IsSharing = true;
    LogShare("FBShareBtn.Share");
    // PostToFeed returns a task, so Share ends without knowing the outcome. The continuation is
    // bound to this button and receives the finished task.
    BrenvikSocialServices::BrenvikFacebook::PostToFeed(MakePost())
        ->ContinueWith(System::Threading::Tasks::Task<>::Continuation::New<&FBShareBtn::OnFBShareComplete>(
            Ref<FBShareBtn>(this)));
    ZQUOverLayMsg::Instance()->Show(String::New("Sharing on facebook"));
}

void FBShareBtn::OnFBShareComplete(Ref<System::Threading::Tasks::Task<>> task)
{
    ZQUOverLayMsg::Instance()->Hide();
    // The continuation gets the task as its untyped base, and the cast recovers the bool result. A
    // task of another type gives null and counts as not shared.
    auto* outcome = dynamic_cast<System::Threading::Tasks::Task<bool>*>(task.Get());
    // The order matters: the result is read only once a null, a fault and a cancellation are ruled
    // out, because reading it from a failed task would raise the task's error here.
    const bool shared = outcome && !outcome->IsFaulted() && !outcome->IsCanceled() && outcome->Result();
    // The level is reported one higher than the controller's number, so level 0 is sent as 1.
    if (shared)
        FlurryWrapper::FacebookSuccessfullyShared(GameController::GetCurrentLevel() + 1);
    // Stands outside the success branch, so a failed post also releases the wait. The controller
    // may be absent, and then there is no flag to clear.
    if (Ref<GameController> level = GameController::GetInstance(); level.Get())
        level->waitingForNewDance = false;
}

void FBShareBtn::ConnectAndShare()
{
    LogShare("FBShareBtn.ConnectAndShare");
    ZQUOverLayMsg::Instance()->Show(String::New("Connecting to facebook"));
    BrenvikSocialServices::BrenvikSocial::MinUserUpdateIndex = 0;
    // The callback goes to this one Login call. The button does not subscribe to the service's
    // login event, so it has no subscription to remove when destroyed.
    ZQUFaceBookService::Instance()->Login(
        DivivUvozev::Events::RuvovAction::New<&FBShareBtn::OnFBLoginComplete>(Ref<FBShareBtn>(this)));
}

void FBShareBtn::OnFBLoginComplete()
{
    LogShare("FBShareBtn.OnFBLoginComplete");
    // The callback has no argument, so the login state is asked for here. A failed login lowers
    // the overlay and ends without a report or a share.
    if (!IsFacebookConnected())
    {
        ZQUOverLayMsg::Instance()->Hide();
        return;
    }
    if (shouldReportOnLoginComplete)
    {
        Ref<ZQUFlurrySc::EventParameters> parameters = MakeRef<ZQUFlurrySc::EventParameters>();
        parameters->Add(String::New("General"), location);
        ZQUFlurrySc::LogEvent(String::New("Facebook"), parameters, false);
    }
    Share();
}

bool FBShareBtn::IsFacebookConnected() { return FB::IsLoggedIn(); }

// A missing tagged object and a missing component both leave front null, and both end in the empty
// string.
Ref<String> FBShareBtn::GetGradeSymbol()
{
    Ref<DivivUvozev::GameObject> bar = DivivUvozev::GameObject::FindWithTag(String::New("ProgBarFront"));
    Ref<ProgressBarFront> front = bar.Get() ? bar->GetComponent<ProgressBarFront>() : nullptr;
    return front.Get() ? front->GetGradeSymbol() : String::Empty();
}

void FBShareBtn::DescribeScriptClass(ScriptRuntime::ClassBuilder<FBShareBtn>& b)
{
    using F = FBShareBtn;
    // IsSharing belongs to the class and not to one button, hence StaticField. ShareScreenShot is
    // registered although its body is empty, so a call by name finds it and does nothing.
    b.Name("", "FBShareBtn")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("location", &F::location, ScriptRuntime::kFieldPublic)
        .Field("shouldReportOnLoginComplete", &F::shouldReportOnLoginComplete, ScriptRuntime::kFieldPublic)
        .StaticField("IsSharing", &F::IsSharing)
        .Method<&F::Start>("Start")
        .Method<&F::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&F::Share>("Share")
        .Method<&F::ConnectAndShare>("ConnectAndShare")
        .Method<&F::OnFBLoginComplete>("OnFBLoginComplete")
        .Method<&F::IsFacebookConnected>("IsFacebookConnected")
        .Method<&F::OnFBShareComplete>("OnFBShareComplete")
        .Method<&F::ShareScreenShot>("ShareScreenShot")
        .Method<&F::GetGradeSymbol>("GetGradeSymbol");
}
