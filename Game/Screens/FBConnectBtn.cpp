/*
 * Takes a connect button from a hidden start, through the wait for the map to load, to a login and
 * its result. Update polls the map's progress and then lets ShowOrHideButtonIfConnected choose
 * between removal and display; the login callback runs the same choice again. The callback is
 * subscribed to the service's login event in Start and also handed to Login on a tap, and
 * LoginHandler builds it in both places. A confirmed login ends in the virtual
 * OnFacebookLoginSuccessful, which a subclass can replace.
 */
#include "Game/Screens/FBConnectBtn.h"

#include "Game/Data/BrenvikSocial.h"
#include "Game/Data/FB.h"
#include "Game/Data/ZQUFaceBookService.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQUFlurrySc.h"
#include "Game/Kit/ZQUOverLayMsg.h"
#include "Game/Map/MapInitializer.h"
#include "Game/Map/MapUtils.h"
#include "Game/Screens/InternetVerifier.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Physics2D/Physics2D.h"

namespace
{
void LogConnect(const std::string& text)
{
    DivivUvozev::Debug::Log(System::String::New(text));
}
} // namespace

// Builds a new delegate on each call, so the one OnDestroy removes is not the object Start added.
// The removal therefore has to match by target and method, and both places must go on using this
// one helper.
Ref<DivivUvozev::Events::RuvovAction> FBConnectBtn::LoginHandler()
{
    return DivivUvozev::Events::RuvovAction::New<&FBConnectBtn::OnFBLoginComplete>(Ref(this));
}

// Switches the renderer and the collider instead of the game object, so the script stays active
// and Update goes on polling while the button is hidden. Either component may be missing.
void FBConnectBtn::SetVisible(bool visible)
{
    if (Ref<DivivUvozev::Renderer> shown = GetComponent<DivivUvozev::Renderer>(); shown != nullptr)
        shown->set_enabled(visible);
    if (Ref<DivivUvozev::Collider2D> touched = GetComponent<DivivUvozev::Collider2D>(); touched != nullptr)
        touched->set_enabled(visible);
}

void FBConnectBtn::Awake()
{
    SetVisible(false);
}

void FBConnectBtn::Start()
{
    LogConnect(KitText::Of(ToString()) + " start");
    ZQUFaceBookService::Instance()->LoginCompletedEvent += LoginHandler();
}

void FBConnectBtn::OnDestroy()
{
    // A null service leaves nothing to unsubscribe from. Otherwise the handler has to go, since it
    // is bound to this button and the event would still call it after the button is destroyed.
    if (Ref<ZQUFaceBookService> service = ZQUFaceBookService::Instance(); service != nullptr)
        service->LoginCompletedEvent -= LoginHandler();
}

void FBConnectBtn::Update()
{
    if (_checkOnce)
        return;
    const float progress = BrenvikRuvov::Map::MapInitializer::Instance()->Progress();
    DivivUvozev::Debug::LogWarning(System::String::New("progress: " + KitText::Of(progress)));
    // A progress of 0.5 returns here and is read again on the next update; 1 passes, raises the
    // flag and runs the choice below. The flag then ends the polling for good.
    if (progress < 1)
        return;
    _checkOnce = true;
    ShowOrHideButtonIfConnected();
}

void FBConnectBtn::ShowOrHideButtonIfConnected()
{
    DivivUvozev::Debug::LogWarning(System::String::New("aaa"));
    if (IsFacebookConnected())
    {
        gameObject()->SetActive(false);
        // The parent goes too when it is the button's own holder, known by its exact name or by
        // that name with the suffix an instantiated copy gets. A parent with another name stays.
        if (Ref<DivivUvozev::Transform> parent = transform()->parent(); parent != nullptr)
        {
            const std::string name = KitText::Of(parent->gameObject()->name());
            if (name == "Connect" || name == "Connect(Clone)")
                DivivUvozev::Object::Destroy(parent->gameObject());
        }
        return;
    }
    // This call may leave the object inactive. The components enabled after it then show nothing
    // until the object is activated.
    HideIfRemoteNotAvailable();
    SetVisible(true);
}

void FBConnectBtn::HideIfRemoteNotAvailable()
{
    const bool online = BrenvikSocialServices::BrenvikSocial::HasInternetConnection();
    // The result is applied both ways, so this can also switch the object back on. Offline, the
    // remote user is not looked up at all.
    gameObject()->SetActive(online && BrenvikRuvov::Map::MapUtils::DoesRemoteParseUserExist());
}

void FBConnectBtn::OnMouseUpAsButton()
{
    LogConnect(KitText::Of(ToString()) + " OnMouseUpAsButton");
    if (InternetVerifier::HasInternetConnection())
    {
        ZQUOverLayMsg::Instance()->Show(System::String::New("Connecting to facebook"));
        BrenvikSocialServices::BrenvikSocial::MinUserUpdateIndex = 0;
        ZQUFaceBookService::Instance()->Login(LoginHandler());
        return;
    }
    ZQUOverLayMsg::Instance()->Show(System::String::New("No Interent \n Please Try Again"), true, false);
}

// The callback carries no result, so success is read from IsFacebookConnected. The refresh may
// already have deactivated the button, but that does not interrupt this call, and the report and
// the success hook still run.
void FBConnectBtn::OnFBLoginComplete()
{
    LogConnect("FBConnectBtn::OnFBLoginComplete");
    ZQUOverLayMsg::Instance()->Hide();
    ShowOrHideButtonIfConnected();
    if (!IsFacebookConnected())
    {
        ZQUOverLayMsg::Instance()->Hide();
        ZQUOverLayMsg::Instance()->Show(System::String::New("Cannot connect \n  to facebook"), true, false);
        return;
    }
    // Placed after the connection test, so a failed attempt is not reported. The location is sent
    // as the value under the key "General".
    if (shouldReportOnLoginComplete)
    {
        Ref<ZQUFlurrySc::EventParameters> parameters = MakeRef<ZQUFlurrySc::EventParameters>();
        parameters->Add(System::String::New("General"), location);
        ZQUFlurrySc::LogEvent(System::String::New("Facebook"), parameters, false);
    }
    OnFacebookLoginSuccessful();
}

// Reloads the map scene in place after a login made there; in other scenes this base version does
// nothing.
void FBConnectBtn::OnFacebookLoginSuccessful()
{
    if (KitText::Of(DivivUvozev::Application::loadedLevelName()) == "MapScene")
        DivivUvozev::Application::LoadLevel(DivivUvozev::Application::loadedLevel());
}

// Calls the virtual tap handler, so a subclass's override runs for a click as well.
void FBConnectBtn::OnClick()
{
    OnMouseUpAsButton();
    if (ShowLoading)
        DivivUvozev::Object::Instantiate(DivivUvozev::Resources::Load(System::String::New("Prefabs/LoadingMsg")));
}

bool FBConnectBtn::IsFacebookConnected()
{
    return FB::IsLoggedIn();
}

void FBConnectBtn::DescribeScriptClass(ScriptRuntime::ClassBuilder<FBConnectBtn>& b)
{
    using F = FBConnectBtn;
    // The names are plain strings, so renaming a C++ member does not change the name it is
    // registered under.
    b.Name("", "FBConnectBtn")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("location", &F::location, ScriptRuntime::kFieldPublic)
        .Field("shouldReportOnLoginComplete", &F::shouldReportOnLoginComplete, ScriptRuntime::kFieldPublic)
        .Field("_checkOnce", &F::_checkOnce, ScriptRuntime::kFieldPrivate)
        .Field("ShowLoading", &F::ShowLoading, ScriptRuntime::kFieldPublic)
        .Method<&F::Awake>("Awake")
        .Method<&F::Start>("Start")
        .Method<&F::OnDestroy>("OnDestroy")
        .Method<&F::Update>("Update")
        .Method<&F::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&F::OnFacebookLoginSuccessful>("OnFacebookLoginSuccessful")
        .Method<&F::OnClick>("OnClick")
        .Method<&F::IsFacebookConnected>("IsFacebookConnected")
        .Method<&F::OnFBLoginComplete>("OnFBLoginComplete");
}
