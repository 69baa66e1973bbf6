/*
 * Signs the player in to the game service by two routes that end differently. The silent route,
 * run on enabling, only logs its outcome, while the tapped route also stores it and hides the
 * button on success. Both log through the same helper.
 */
#include "Game/Screens/ConnectToGameCenterBtn.h"

#include "Game/Data/GameCenterManager.h"
#include "Game/Kit/ZQUNetworkCheck.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"

namespace
{
using BrenvikSocialServices::GameCenter::GameCenterManager;

void LogSignIn(bool success)
{
    DivivUvozev::Debug::Log(
        System::String::New(std::string("PreLoadingScreen GC Authenticate success ") + (success ? "True" : "False")));
}
} // namespace

void ConnectToGameCenterBtn::AuthenticateGameCenter()
{
    if (!ZQUNetworkCheck::HasInternetConnection(false) || !GameCenterManager::isAvailable)
        return;
    DivivUvozev::Debug::Log(System::String::New("PreLoadingScreen.InitGameCenter"));
    Ref<BrenvikSocialServices::GameCenter::IGameCenter> service = GameCenterManager::GetImplementation();
    if (service->IsAuthenticated())
    {
        gameObject()->SetActive(false);
        return;
    }
    // The handler is static and holds no button, so a silent success leaves the button showing
    // until a later enabling finds the player signed in.
    service->Authenticate(GameCenterManager::Callback::New<&ConnectToGameCenterBtn::OnSilentSignIn>());
}

void ConnectToGameCenterBtn::OnSilentSignIn(bool success) { LogSignIn(success); }

void ConnectToGameCenterBtn::OnMouseUpAsButton()
{
    // Bound to this button, unlike the silent handler, because OnSignIn hides its object.
    GameCenterManager::Authenticate(
        GameCenterManager::Callback::New<&ConnectToGameCenterBtn::OnSignIn>(Ref<ConnectToGameCenterBtn>(this)));
}

void ConnectToGameCenterBtn::OnSignIn(bool success)
{
    LogSignIn(success);
    // Stored on failure too, so a failed sign-in overwrites an earlier true with false.
    ZQUPlayerPrefsWrapperSc::SetValue(System::String::New("wants_gamecenter"), success);
    if (success)
        gameObject()->SetActive(false);
    GameCenterManager::isGameCenterVisible = false;
}

void ConnectToGameCenterBtn::DescribeScriptClass(ScriptRuntime::ClassBuilder<ConnectToGameCenterBtn>& b)
{
    using C = ConnectToGameCenterBtn;
    b.Name("", "ConnectToGameCenterBtn")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&C::OnEnable>("OnEnable")
        .Method<&C::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&C::AuthenticateGameCenter>("AuthenticateGameCenter")
        .Method<&C::OnSilentSignIn>("OnSilentSignIn")
        .Method<&C::OnSignIn>("OnSignIn");
}
