/*
 * Leads a tap through sign-in, score post and leaderboard, with each later step started from the
 * callback of the one before. A player who is already signed in joins at SendGameScore. The steps
 * after the tap are static, so they hold no reference to the button and do not need it to exist.
 * They share isGameCenterVisible, which is raised before sign-in and before the score post.
 */
#include "Game/Screens/GCShareBtnSc.h"

#include "Game/Data/GameCenterManager.h"
#include "Game/Kit/ZQUOverLayMsg.h"
#include "Game/Map/MapExtensions.h"
#include "Game/Map/MapUtils.h"
#include "Game/Screens/InternetVerifier.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace
{
using BrenvikSocialServices::GameCenter::GameCenterManager;

void ShowScoreMessage(const char* text) { ZQUOverLayMsg::Instance()->Show(System::String::New(text), true, false); }
} // namespace

void GCShareBtnSc::Awake()
{
    gameObject()->SetActive(GameCenterManager::isAvailable);
    if (Ref<DivivUvozev::SpriteRenderer> face = GetComponent<DivivUvozev::SpriteRenderer>(); face.Get())
        face->set_sprite(iOsSprite);
}

void GCShareBtnSc::OnApplicationPause(bool pause)
{
    // Only the return to the app lowers the flag; going into the background leaves it as it was.
    if (!pause)
        GameCenterManager::isGameCenterVisible = false;
}

void GCShareBtnSc::OnMouseUpAsButton()
{
    // Tested before the sign-in state, so an offline player gets the message even when already
    // signed in.
    if (!InternetVerifier::HasInternetConnection())
        return ShowScoreMessage("No Internet Connection!");
    if (GameCenterManager::GetImplementation()->IsAuthenticated())
        return SendGameScore();
    GameCenterManager::isGameCenterVisible = true;
    GameCenterManager::Authenticate(GameCenterManager::Callback::New<&GCShareBtnSc::OnLoginResult>());
}

void GCShareBtnSc::OnLoginResult(bool success)
{
    // Lowered before the branch, so a failed sign-in leaves it down, while a successful one has it
    // raised again by SendGameScore.
    GameCenterManager::isGameCenterVisible = false;
    if (success)
        return SendGameScore();
    ShowScoreMessage("Login to Game Center\nthrough Settings/App!");
}

void GCShareBtnSc::SendGameScore()
{
    const int32_t credits = BrenvikRuvov::Map::MapExtensions::GetTotalCredits(BrenvikRuvov::Map::MapUtils::GetLevelService());
    GameCenterManager::isGameCenterVisible = true;
    GameCenterManager::SendGameScore(credits, GameCenterManager::Callback::New<&GCShareBtnSc::OnScoreResult>());
}

void GCShareBtnSc::OnScoreResult(bool success)
{
    DivivUvozev::Debug::Log(
        System::String::New(std::string("GameCenter SetPlayerScore success:") + (success ? "True" : "False")));
    // The flag raised for the score post is still up here as the leaderboard opens;
    // OnApplicationPause lowers it when the app resumes.
    GameCenterManager::GetImplementation()->ShowLeaderboard();
}

void GCShareBtnSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<GCShareBtnSc>& b)
{
    using G = GCShareBtnSc;
    b.Name("", "GCShareBtnSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("googlePlaySprite", &G::googlePlaySprite, ScriptRuntime::kFieldPublic)
        .Field("iOsSprite", &G::iOsSprite, ScriptRuntime::kFieldPublic)
        .Method<&G::Awake>("Awake")
        .Method<&G::OnApplicationPause>("OnApplicationPause")
        .Method<&G::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&G::SendGameScore>("SendGameScore")
        .Method<&G::OnLoginResult>("OnLoginResult")
        .Method<&G::OnScoreResult>("OnScoreResult");
}
