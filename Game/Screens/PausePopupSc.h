#pragma once
// PausePopupSc: the in-level pause popup. It pauses the level once it has
// grown and plays its own music meanwhile; every way of leaving it (its
// collapse or its destruction) resumes the level.
#include "Game/Screens/PopUpInOutSc.h"

class GameController;

class PausePopupSc : public PopUpInOutSc
{
public:
    void Awake() override;
    Ref<System::Collections::IEnumerator> Start() override;
    void OnShowComplete() override;
    void Collapse() override;
    void OnDestroy();
    // Pauses (true) or plays (false) the popup's own music.
    void TogglePauseBGMusic(bool pause);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PausePopupSc>& b);

protected:
    Ref<GameController> _gameController;

private:
    Ref<System::Collections::IEnumerator> StartWithMusic();
};

// The level's pause button.
class PauseButtonSc : public DivivUvozev::MonoBehaviour
{
public:
    void Start();
    void OnMouseUpAsButton();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PauseButtonSc>& b);
};
