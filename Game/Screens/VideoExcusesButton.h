#pragma once
// VideoExcusesButton: the look of the continue-by-video button. When a
// continue is allowed it shows at full strength with its countdown while a
// rewarded video is ready; when its countdown ends it fades and stops
// taking taps. Taps themselves belong to the continue button on it.
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Physics2D/Physics2D.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

class VideoTimer;

class VideoExcusesButton : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float DISABLED_BUTTON_ALPHA = 0.3f;

    // Layout variants of the prefab; no code drives them.
    Ref<DivivUvozev::GameObject> ABTestingArrow;
    Ref<DivivUvozev::GameObject> ABTestingContinue;
    Ref<DivivUvozev::GameObject> ABTestingContinueAndGet;
    Ref<DivivUvozev::GameObject> ABTestingTitle;
    Ref<DivivUvozev::GameObject> ABTestingBusted;
    // The failed popup the button sits on.
    Ref<DivivUvozev::GameObject> containingPopup;
    Ref<VideoTimer> countDownTimer;

    void Awake();
    void Start();
    void OnDestroy() { StopAllCoroutines(); }
    bool IsVideoAvailable();
    void OnVideoAvailable() { SetButtonEnabled(); }
    void SetButtonEnabled();
    void SetButtonDisabled();
    void OnTimerDone() { SetButtonDisabled(); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<VideoExcusesButton>& b);

private:
    void ShowAs(bool enabled, float alpha);

    Ref<DivivUvozev::SpriteRenderer> _spriteRenderer;
    Ref<DivivUvozev::BoxCollider2D> _collider;
};
