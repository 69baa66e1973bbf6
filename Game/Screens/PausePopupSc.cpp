/*
 * Runs the pause popup on top of the grow and shrink of PopUpInOutSc, and the button that asks the
 * level controller to show it. Start launches the growing as a separate coroutine and starts the
 * popup's music; the game and the background music are paused only when the show completes.
 * Collapse undoes both pauses before handing over to the base class, whose shrink ends in the
 * object's destruction.
 */
#include "Game/Screens/PausePopupSc.h"

#include "Game/Classroom/GameController.h"
#include "Game/Kit/ZQUBgMusicMng.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

void PausePopupSc::Awake()
{
    // The base call comes first because it finds or adds _audioSource, which is used below without
    // a null check.
    PopUpInOutSc::Awake();
    if (Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::FindWithTag(System::String::New("GameController"));
        holder.Get())
        _gameController = holder->GetComponent<GameController>();
    // The popup's music plays whatever the listener's volume.
    _audioSource->set_ignoreListenerVolume(true);
}

Ref<System::Collections::IEnumerator> PausePopupSc::Start() { return StartWithMusic(); }

Ref<System::Collections::IEnumerator> PausePopupSc::StartWithMusic()
{
    // Run as its own coroutine so that the music does not wait for the intro to release the start.
    StartCoroutine(WaitThenExpand());
    // The popup's music follows the background music's mute setting; the argument false means
    // play.
    if (!ZQUBgMusicMng::Instance()->Mute())
        TogglePauseBGMusic(false);
    co_yield MakeRef<DivivUvozev::WaitForEndOfFrame>();
}

void PausePopupSc::OnShowComplete()
{
    GameController::TogglePauseGame(true);
    ZQUBgMusicMng::Instance()->Pause(true);
}

void PausePopupSc::Collapse()
{
    GameController::TogglePauseGame(false);
    // Both resumes come before the base Collapse, which skips the shrink tween if the time scale
    // is still 0.
    ZQUBgMusicMng::Instance()->Pause(false);
    PopUpInOutSc::Collapse();
}

// Covers a popup destroyed without Collapse, for example with its scene; after a normal collapse
// this is a second resume call.
void PausePopupSc::OnDestroy() { GameController::TogglePauseGame(false); }

void PausePopupSc::TogglePauseBGMusic(bool pause)
{
    if (pause)
        _audioSource->Pause();
    else
        _audioSource->Play();
}

void PausePopupSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<PausePopupSc>& b)
{
    using P = PausePopupSc;
    b.Name("", "PausePopupSc")
        .Base<PopUpInOutSc>()
        .Field("_gameController", &P::_gameController, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&P::Awake>("Awake")
        .Method<&P::Start>("Start")
        .Method<&P::OnShowComplete>("OnShowComplete")
        .Method<&P::Collapse>("Collapse")
        .Method<&P::OnDestroy>("OnDestroy")
        .Method<&P::TogglePauseBGMusic>("TogglePauseBGMusic");
}

void PauseButtonSc::Start()
{
    if (Ref<DivivUvozev::SpriteRenderer> sprite = GetComponent<DivivUvozev::SpriteRenderer>(); sprite.Get())
        sprite->set_sortingOrder(0);
}

void PauseButtonSc::OnMouseUpAsButton()
{
    DivivUvozev::Debug::Log(System::String::New("Pause button OnMouseUp !"));
    Ref<GameController> controller = GameController::GetInstance();
    if (!controller.Get())
        ScriptRuntime::ThrowNullReference();
    controller->ShowPausePopup();
}

void PauseButtonSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<PauseButtonSc>& b)
{
    b.Name("", "PauseButtonSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&PauseButtonSc::Start>("Start")
        .Method<&PauseButtonSc::OnMouseUpAsButton>("OnMouseUpAsButton");
}
