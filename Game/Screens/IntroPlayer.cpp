/*
 * Ties a web page and the game's audio to the lifetime of a scene object. Start puts up the
 * overlay, asks IntroController for the page and pauses the audio; OnDestroy resumes it.
 */
#include "Game/Screens/IntroPlayer.h"

#include "Game/Screens/IntroController.h"
#include "Game/Services/ZOLTWrapper.h"
#include "ScriptAPI/Core/Resources.h"

namespace
{
// The loading overlay over the page's scene; nothing when the prefab is missing.
void CoverWithLoadingMessage()
{
    if (Ref<DivivUvozev::Object> overlay = DivivUvozev::Resources::Load(System::String::New("Prefabs/LoadingMsg")))
        DivivUvozev::Object::Instantiate(overlay);
}
} // namespace

void IntroPlayer::Start()
{
    CoverWithLoadingMessage();
    IntroController::StartIntro();
    // Runs even when StartIntro returned early for lack of a connection, so the audio is paused
    // with or without a page.
    ZOLTWrapper::ZOLTHelper::PauseGameAudio();
}

// The counterpart of the pause in Start; without it the game would stay silent after the scene.
void IntroPlayer::OnDestroy() { ZOLTWrapper::ZOLTHelper::UnPauseGameAudio(); }

void IntroPlayer::DescribeScriptClass(ScriptRuntime::ClassBuilder<IntroPlayer>& b)
{
    b.Name("", "IntroPlayer")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&IntroPlayer::Start>("Start")
        .Method<&IntroPlayer::OnDestroy>("OnDestroy");
}

void OutroPlayer::Start()
{
    CoverWithLoadingMessage();
    // The one difference from IntroPlayer is the page that is asked for.
    IntroController::StartOutro();
    ZOLTWrapper::ZOLTHelper::PauseGameAudio();
}

void OutroPlayer::OnDestroy() { ZOLTWrapper::ZOLTHelper::UnPauseGameAudio(); }

void OutroPlayer::DescribeScriptClass(ScriptRuntime::ClassBuilder<OutroPlayer>& b)
{
    b.Name("", "OutroPlayer")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&OutroPlayer::Start>("Start")
        .Method<&OutroPlayer::OnDestroy>("OnDestroy");
}
