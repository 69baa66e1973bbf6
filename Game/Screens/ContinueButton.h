#pragma once
// ContinueButton: the older continue button, over the excuse button's
// shrinking bar. The same choice as NewContinueButton (an excuse, else a
// ready video, else the store, here opened on its excuse tab); it shows the
// video choice by its sprite and leaves the failed popup's flags alone.
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class ContinueButtonTimer;
class UserWrapper;

class ContinueButton : public DivivUvozev::MonoBehaviour
{
public:
    enum class ContinueButtonState : int32_t
    {
        Excuses = 0,
        Movie = 1,
        Store = 2,
    };

    Ref<DivivUvozev::TextMesh> excusesLeft;
    Ref<DivivUvozev::SpriteRenderer> buttonImage;
    Ref<DivivUvozev::Sprite> movieSprite;
    Ref<ContinueButtonTimer> continueTimer;
    Ref<UserWrapper> _user;
    ContinueButtonState _buttonState = ContinueButtonState::Excuses;
    bool _buttonIsActive = false;

    // True from the tap that opens the store until the store closes; the
    // failed popup waits on it before it shows its lose panel.
    static bool currentlyInStore() { return s_CurrentlyInStore; }
    static void set_currentlyInStore(bool value) { s_CurrentlyInStore = value; }

    void OnEnable();
    void OnDisable();
    void Start();
    void OnMouseUpAsButton();
    void UpdateText();
    void TimerDone() { _buttonIsActive = false; }
    void UseExcuseAndContinue();
    Ref<System::Collections::IEnumerator> ContinueGame(float waitTime);
    void OnVideoComplete(bool shouldReward);
    void ContinueAfterStoreClose(bool purchased);

    static void ResetStatics() { s_CurrentlyInStore = false; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ContinueButton>& b);

private:
    static inline bool s_CurrentlyInStore = false;
};
