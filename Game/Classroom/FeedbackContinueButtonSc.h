#pragma once
// FeedbackContinueButtonSc: the level-feedback panel's continue button,
// tagged "FeedbackContinueButton". Hidden until both ratings are given, it
// then slides in from the left past its place and eases back to x = 768.
#include "ScriptAPI/Core/MonoBehaviour.h"

class FeedbackContinueButtonSc : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kSlideStartX = -1200;
    static constexpr float kRestX = 768;
    // Where the ease back starts once the slide is over.
    static constexpr float kEaseStart = 0.4f;

    int32_t _difficulty = 0;
    int32_t _fun = 0;
    bool _doneOnce = false;
    float duration = 1.0f;
    float t = 0;
    float _targetX = 0;
    float _targetXX = 1000;

    void SetDifficulty(int32_t value) { _difficulty = value; }
    void SetFun(int32_t value) { _fun = value; }
    void Start() { _targetXX = 1000; }
    void OnEnable();
    void Update();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FeedbackContinueButtonSc>& b);

private:
    void Slide();
};
