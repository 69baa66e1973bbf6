#pragma once
// PowerUpAndDown: the bob of a power-up on its classmate. Every waitSeconds
// it moves pace units along its own up axis; the direction turns once the
// frame times added up pass flipSeconds (only the resuming frame's time is
// added, not the wait).
#include <cstdint>

#include "ScriptAPI/Core/MonoBehaviour.h"

class PowerUpAndDown : public DivivUvozev::MonoBehaviour
{
public:
    float waitSeconds = 0.1f;
    int32_t pace = 1;
    float flipSeconds = 0.8f;
    int32_t direction = 1;
    float currentSeconds = 0;

    void Start();
    Ref<System::Collections::IEnumerator> MoveUpAndDownLoopCoro();
    void StopAnim();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PowerUpAndDown>& b);
};
