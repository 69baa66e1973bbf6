#pragma once
// OnBonusState: the bonus seconds of a continued level, staged on the timer
// object (tagged "timer"). SetBonus pauses the level timer, swells the
// number, counts it up by COUNT_AMOUNT in quick steps, turns it green,
// shrinks it back, and only then adds the seconds, restarts the timer and
// raises onCounterDone. Destroying the object cancels every stage.
#include <cstdint>

#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Rendering/TextMesh.h"

class LevelTimer;

class OnBonusState : public DivivUvozev::MonoBehaviour
{
public:
    enum class RewardType : int32_t
    {
        Excuse = 0,
        RV = 1,
    };
    using Notice = DivivUvozev::Events::RuvovAction;

    static constexpr int32_t COUNT_AMOUNT = 15;
    static constexpr float SCALE_AMOUNT = 1.6f;
    static constexpr float kScaleSeconds = 0.5f;
    static constexpr float kStepSeconds = 0.05f;
    static inline const DivivUvozev::Color kBonusColor{0.3984375f, 0.80078125f, 0.0f, 1.0f};
    // What paid for the bonus; only the analytics report reads it.
    static inline RewardType RewardOrigin = RewardType::Excuse;

    Ref<DivivUvozev::TextMesh> text;
    Ref<LevelTimer> lt;
    DivivUvozev::Color _orgColor;
    DivivUvozev::Vector3 _orgScale;
    DivivUvozev::Vector3 _orgPos;
    int32_t _orgCount = 0;
    int32_t _counter = 0;
    DivivUvozev::ScriptEvent<Notice> onCounterDone;

    void Start();
    void OnDestroy();
    void add_onCounterDone(Ref<Notice> value) { onCounterDone += value; }
    void remove_onCounterDone(Ref<Notice> value) { onCounterDone -= value; }
    void SetBonus();
    void OnScaleUpDone();
    Ref<System::Collections::IEnumerator> CountUpCoro();
    void ScaleDown();
    void OnScaleDownDone();

    // A timer text as a whole decimal number; 0 when it is not one.
    static int32_t ParseCount(const std::string& shown);
    // The tweens' completion calls.
    void ScaleUpTweenDone(Ref<System::Object>) { OnScaleUpDone(); }
    void ScaleDownTweenDone(Ref<System::Object>) { OnScaleDownDone(); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<OnBonusState>& b);

private:
    void TakeMissingParts();
};
