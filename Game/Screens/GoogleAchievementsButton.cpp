/*
 * Keeps a button's visibility in step with the connection status and turns a click into the
 * achievement screen. Start subscribes the button's object to the verifier's event and OnDestroy
 * takes it off again. A click goes straight to the screen when the player is signed in; otherwise
 * it starts a sign-in whose answer arrives in OnSignIn.
 */
#include "Game/Screens/GoogleAchievementsButton.h"

#include "Game/Data/GameCenterManager.h"
#include "Game/Kit/ZQUOverLayMsg.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Services/Social.h"

namespace
{
using BrenvikSocialServices::GameCenter::GameCenterManager;

void LogAchievements(const char* text) { DivivUvozev::Debug::Log(System::String::New(text)); }

void OpenAchievementsScreen()
{
    GameCenterManager::isAchievmentsVisible = true;
    LogAchievements("GoogleAchievementsButton: showing the achievements");
    DivivUvozev::Social::ShowAchievementsUI();
}

Ref<InternetVerifier::StatusHandler> FollowConnection(const Ref<DivivUvozev::GameObject>& button)
{
    // The handler calls SetActive on the object itself, so a hidden button can be shown again.
    // Subscribing and unsubscribing each build a new handler, which relies on two handlers with
    // the same target and method comparing equal.
    return InternetVerifier::StatusHandler::New<&DivivUvozev::GameObject::SetActive>(button);
}
} // namespace

void GoogleAchievementsButton::Start()
{
    gameObject()->SetActive(GameCenterManager::isAvailable);
    m_Verifier = InternetVerifier::Instance();
    if (m_Verifier.Get())
        m_Verifier->OnInternetStatusChanged += FollowConnection(gameObject());
    gameObject()->SetActive(InternetVerifier::HasInternetConnection());
}

void GoogleAchievementsButton::OnDestroy()
{
    // Null when Start found no verifier, and then there is nothing to unsubscribe.
    if (Ref<InternetVerifier> verifier = std::move(m_Verifier); verifier.Get())
        verifier->OnInternetStatusChanged -= FollowConnection(gameObject());
}

void GoogleAchievementsButton::OnClick()
{
    if (!InternetVerifier::HasInternetConnection())
    {
        LogAchievements("GoogleAchievementsButton: no internet connection");
        ZQUOverLayMsg::Instance()->Show(System::String::New("No Internet Connection!"), true, false);
        return;
    }
    if (GameCenterManager::GetImplementation()->IsAuthenticated())
        return OpenAchievementsScreen();
    LogAchievements("GoogleAchievementsButton: signing in first");
    GameCenterManager::isGameCenterVisible = true;
    // OnSignIn is static, so the callback holds no reference to this button and can still run
    // after the button is gone.
    GameCenterManager::Authenticate(GameCenterManager::Callback::New<&GoogleAchievementsButton::OnSignIn>());
}

void GoogleAchievementsButton::OnSignIn(bool success)
{
    // Cleared before the result is looked at, so success and failure both end the sign-in state.
    GameCenterManager::isGameCenterVisible = false;
    if (success)
        return OpenAchievementsScreen();
    LogAchievements("GoogleAchievementsButton: sign-in failed");
    ZQUOverLayMsg::Instance()->Show(System::String::New("Login to Game Center\nthrough Settings/App!"), true, false);
}

void GoogleAchievementsButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<GoogleAchievementsButton>& b)
{
    using G = GoogleAchievementsButton;
    b.Name("", "GoogleAchievementsButton")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("m_Verifier", &G::m_Verifier, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&G::Start>("Start")
        .Method<&G::OnDestroy>("OnDestroy")
        .Method<&G::OnClick>("OnClick")
        .Method<&G::OnSignIn>("OnSignIn");
}
