/*
 * Moves an object back and forth in a coroutine without end, which Start begins and StopAnim ends
 * by the same method name. The time towards the next turn is kept in currentSeconds.
 */
#include "Game/Classroom/PowerUpAndDown.h"

#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/YieldInstructions.h"

void PowerUpAndDown::Start()
{
    currentSeconds = 0;
    StartCoroutine(System::String::New("MoveUpAndDownLoopCoro"));
}

Ref<System::Collections::IEnumerator> PowerUpAndDown::MoveUpAndDownLoopCoro()
{
    for (;;)
    {
        currentSeconds += DivivUvozev::Time::deltaTime();
        // With frames of 0.02 s and a limit of 0.8, it takes about 40 wakes to turn, which at 0.1
        // s per wait is roughly four seconds.
        if (currentSeconds > flipSeconds)
        {
            currentSeconds = 0;
            direction = -direction;
        }
        // Comes after the turn, so the step of the turning frame already goes the new way.
        transform()->Translate(0, static_cast<float>(direction * pace), 0);
        co_yield DivivUvozev::WaitForSeconds::New(waitSeconds);
    }
}

void PowerUpAndDown::StopAnim() { StopCoroutine(System::String::New("MoveUpAndDownLoopCoro")); }

void PowerUpAndDown::DescribeScriptClass(ScriptRuntime::ClassBuilder<PowerUpAndDown>& b)
{
    using P = PowerUpAndDown;
    b.Name("", "PowerUpAndDown")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("waitSeconds", &P::waitSeconds)
        .Field("pace", &P::pace)
        .Field("flipSeconds", &P::flipSeconds)
        .Field("direction", &P::direction)
        .Field("currentSeconds", &P::currentSeconds)
        .Method<&P::Start>("Start")
        .Method<&P::MoveUpAndDownLoopCoro>("MoveUpAndDownLoopCoro")
        .Method<&P::StopAnim>("StopAnim");
}
