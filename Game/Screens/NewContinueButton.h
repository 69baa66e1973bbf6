#pragma once
// NewContinueButton: the failed popup's continue button, on the video
// button's object. Its way of paying for the continue is chosen once at
// Start: an excuse when there is one, else a ready rewarded video, else the
// store without its backdrop. A tap works once; a store visit that buys
// nothing gives the tap back and lets the countdown go on.
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class StoreController;
class VideoExcusesButton;

class NewContinueButton : public DivivUvozev::MonoBehaviour
{
public:
    enum class ContinueButtonState : int32_t
    {
        Excuses = 0,
        Movie = 1,
        Store = 2,
    };

    Ref<DivivUvozev::TextMesh> excusesLeft;
    Ref<DivivUvozev::GameObject> excusesImage;
    Ref<VideoExcusesButton> continueButton;
    ContinueButtonState _buttonState = ContinueButtonState::Excuses;
    bool _buttonIsActive = false;

    // True from the tap that opens the store until the store closes.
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
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<NewContinueButton>& b);

private:
    void MarkPopupLeftForContinue();

    Ref<StoreController> store;
    static inline bool s_CurrentlyInStore = false;
};
