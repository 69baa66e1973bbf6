#pragma once
// OnBonusState: the level timer's bonus, on the object tagged "timer".
// SetBonus pauses the level timer, shows the bonus, then unpauses it, adds
// the bonus seconds and raises onCounterDone.
#include <cstdint>

#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Events/RuvovAction.h"

class OnBonusState : public DivivUvozev::MonoBehaviour
{
public:
    enum class RewardType : int32_t
    {
        Excuse = 0,
        RV = 1,
    };
    using Notice = DivivUvozev::Events::RuvovAction;

    static constexpr int32_t kBonusSeconds = 15;
    static constexpr float kShowSeconds = 1.0f;

    DivivUvozev::ScriptEvent<Notice> onCounterDone;

    void add_onCounterDone(Ref<Notice> value) { onCounterDone += value; }
    void remove_onCounterDone(Ref<Notice> value) { onCounterDone -= value; }
    void SetBonus();
    Ref<System::Collections::IEnumerator> BonusCoro();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<OnBonusState>& b);
};
