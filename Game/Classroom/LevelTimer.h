#pragma once
// LevelTimer: the level's time limit counted down on screen. It warns with
// a tick and a pulse of its display in the last ten seconds, tells the
// level controller when less than half a second is left, and can be
// paused, frozen and given extra seconds. A limit of 0 hides the display
// and never ends the level (seconds -1).
#include <cstdint>

#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class GameController;

class LevelTimer : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr int32_t kWarningSeconds = 10;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseSeconds = 0.25f;
    static constexpr float kPulseRestSeconds = 0.75f;

    Ref<DivivUvozev::AudioClip> timeOutTikSnd;
    Ref<DivivUvozev::AudioClip> timeOutSnd;
    Ref<DivivUvozev::SpriteRenderer> frozenSprite;
    Ref<DivivUvozev::TextMesh> _levelTimerTxt;
    Ref<GameController> _gameController;
    float _seconds = 0;
    bool _selfCounting = false;
    bool _playSoundOnce = false;
    bool _isCounting = false;
    DivivUvozev::Vector3 _originalParentScale;

    void Start();
    void Update();
    // Seconds left, halves rounded away from zero.
    int32_t GetCurrentSeconds() const { return RoundedSeconds(_seconds); }
    void PauseTime(bool pause) { _isCounting = !pause; }
    void AddSeconds(int32_t addSec);
    void ToggleFreeze(bool frozen);
    // Stops the frame count for good and takes one second off by hand;
    // false once nothing is left.
    bool DecreaseOneSecondTillZero();
    void LevelEnded(int32_t level, int32_t remainingSeconds);
    void OnTimesUp();
    Ref<System::Collections::IEnumerator> PlayEndingCounterSoundCoro();

    static int32_t RoundedSeconds(float seconds);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LevelTimer>& b);

private:
    void ShowSeconds(int32_t seconds);
    Ref<DivivUvozev::Transform> Display();
};
