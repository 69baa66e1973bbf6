#pragma once
// CreditBarManager: one bar of the closed-gate popup. The bar fills along x
// to its value's share of the full scale (capped at the bar's end) over
// FILL_ANIM_TIME while a picture slides along it (uncapped, so it may pass
// the end) and the number counts up; a moment after, the picture becomes
// the chosen hero's and the owner is told.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class CreditBarManager : public DivivUvozev::MonoBehaviour
{
public:
    using Action = DivivUvozev::Events::RuvovAction;
    // The picture's local x runs from -368 at 0 to 368 at a full bar.
    static constexpr float kSlideSpan = 736;
    static constexpr float kSlideStart = -368;

    Ref<DivivUvozev::GameObject> creditBar;
    Ref<DivivUvozev::GameObject> SlidingPic;
    Ref<DivivUvozev::Sprite> FinalJoryPic;
    Ref<DivivUvozev::Sprite> FinalDuvurPic;
    Ref<DivivUvozev::TextMesh> currentCreditsText;
    float FILL_ANIM_TIME = 2.0f;
    float PIC_CHANGE_DELAY = 0.1f;

    void Start() { InitCreditsBar(); }
    // Drops the completion callback, whose target holds this bar.
    void OnDestroy() { _OnCompleteCallback = nullptr; }
    void InitCreditsBar();
    void StartCreditsBarAnimation(float current, float needed, Ref<Action> onComplete);
    void SetFillAnimation();
    void UpdateCreditsText(float value);
    void OnFillAnimationComplete(Ref<System::Object> argument);
    void ChangePlayerPics();
    void OnNeedCreditsScaleComplete() {}
    void OnAllAnimationComplete() {}

    // The value's share of the full scale; 0 for a scale of 0 (never NaN).
    float FillRatio() const;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CreditBarManager>& b);

private:
    // The picture's local x, one step of its slide.
    void SetSlidingPicX(float x);

    float _currentCredits = 0;
    float _neededCredits = 0;
    DivivUvozev::Vector3 _neededCreditsOriginalScale;
    Ref<Action> _OnCompleteCallback;
};
