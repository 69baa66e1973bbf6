#pragma once
// Clown: the clown, beside its Mate. Now and then it starts a noisy signal;
// if the hero does not reach it in time it laughs and calls the teacher's
// look to its table. Reaching it while it signals stops the signal and
// earns an achievement. One clown at a time signals or laughs.
#include <cstdint>

#include "ScriptAPI/Animation/Animator.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

class Mate;

class Clown : public DivivUvozev::MonoBehaviour
{
public:
    enum class ClownStates : int32_t
    {
        Idle = 0,
        Signaling = 1,
        Laughing = 2,
        CantSignal = 3,
    };

    static constexpr float c_laughTime = 1.4f;
    static constexpr int32_t c_maxLaughingClowns = 1;

    Ref<DivivUvozev::Animator> clownRealAnimator;
    Ref<DivivUvozev::AudioSource> clownAudioSource;
    Ref<DivivUvozev::AudioClip> signalClip;
    Ref<DivivUvozev::AudioClip> laughterClip;
    Ref<DivivUvozev::SpriteRenderer> _clownRenderer;
    ClownStates _clownStatus = ClownStates::Idle;
    Ref<Mate> _mate;
    float _timer = 0;
    float _startSignalTime = 0;
    // Clowns now signalling, laughing or held while the hero is at them.
    static inline int32_t s_laughingClownCounter = 0;
    bool _beingTouched = false;

    void Start();
    void Update();
    float GetRandomSignalRate();
    // The hero has reached the clown.
    void StopClownSignal();
    // The hero has left the clown.
    void CanSignalAgain();
    // Whether the clown's act is on; classmates do not start to leave meanwhile.
    bool IsInAction() const;
    void ResetClown();
    void OnAchievementReported(bool result);

    static void ResetStatics() { s_laughingClownCounter = 0; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Clown>& b);

private:
    void UpdateIdle();
    void UpdateSignaling();
    void UpdateLaughing();
    // The still sprite, or the animated clown instead of it.
    void ShowAct(bool act);
};
