#pragma once
// UseExcuseButton: a plain excuse button beside the video countdown. With
// an excuse it spends one and continues half a second later; without, it
// stops the countdown and opens the store's excuse tab. When the countdown
// ends the button fades and stops taking taps.
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class VideoTimer;

class UseExcuseButton : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kContinueWait = 0.5f;
    static constexpr float kSpentAlpha = 0.3f;

    Ref<DivivUvozev::TextMesh> excusesLeftText;
    Ref<VideoTimer> videoTimer;
    static inline bool currentlyInStore = false;

    void Start();
    void OnMouseUpAsButton();
    void UpdateText();
    void TimeUp();
    Ref<System::Collections::IEnumerator> ContinueGame(float waitTime);
    void ContinueAfterStoreClose(bool purchased);

    static void ResetStatics() { currentlyInStore = false; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UseExcuseButton>& b);

private:
    // A continue is under way: further taps would spend a second excuse.
    bool _continuing = false;
};
