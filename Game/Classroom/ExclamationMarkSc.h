#pragma once
// ExclamationMarkSc: the warning mark above the teacher. Before a look it
// blinks `times` times with a sound, each blink half a period on after
// half a period off, the period being seconds ÷ times; it stops hidden when
// the level leaves play.
#include <cstdint>

#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class GameController;

class ExclamationMarkSc : public DivivUvozev::MonoBehaviour
{
public:
    float seconds = 3;
    int32_t times = 3;
    Ref<GameController> _gameController;

    void Start();
    void StartRotate(float secs, int32_t blinks);
    Ref<System::Collections::IEnumerator> RotateMarkCoro();
    void Update() {}
    // The wait between two changes; endless without blinks.
    float HalfPeriod() const;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ExclamationMarkSc>& b);

private:
    void Show(bool shown);
};
