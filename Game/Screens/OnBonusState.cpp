#include "Game/Screens/OnBonusState.h"

#include "Game/Classroom/LevelTimer.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"

namespace
{
Ref<LevelTimer> BonusLevelTimer()
{
    Ref<DivivUvozev::GameObject> text = DivivUvozev::GameObject::FindWithTag(System::String::New("LevelTimerTxt"));
    return text.Get() ? text->GetComponent<LevelTimer>() : Ref<LevelTimer>();
}
} // namespace

void OnBonusState::SetBonus() { StartCoroutine(BonusCoro()); }

Ref<System::Collections::IEnumerator> OnBonusState::BonusCoro()
{
    if (Ref<LevelTimer> timer = BonusLevelTimer(); timer.Get())
        timer->PauseTime(true);
    co_yield DivivUvozev::WaitForSeconds::New(kShowSeconds);
    if (Ref<LevelTimer> timer = BonusLevelTimer(); timer.Get())
    {
        timer->PauseTime(false);
        timer->AddSeconds(kBonusSeconds);
    }
    onCounterDone.Invoke();
}

void OnBonusState::DescribeScriptClass(ScriptRuntime::ClassBuilder<OnBonusState>& b)
{
    using O = OnBonusState;
    b.Name("", "OnBonusState")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&O::add_onCounterDone>("add_onCounterDone")
        .Method<&O::remove_onCounterDone>("remove_onCounterDone")
        .Method<&O::SetBonus>("SetBonus")
        .Method<&O::BonusCoro>("BonusCoro");
}
