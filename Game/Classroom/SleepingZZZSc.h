#pragma once
// SleepingZZZSc: the rising ZZZ over a sleeping classmate, on a child of
// the sleeper. While enabled it shows four stages of 0.4 s, each moving
// and growing the sprite, then starts over from its rest place and size.
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector3.h"

class SleepingZZZSc : public DivivUvozev::MonoBehaviour
{
public:
    using Vector3 = DivivUvozev::Vector3;

    static constexpr float kStageTime = 0.4f;
    static constexpr int32_t kSteps = 3;

    Vector3 _initPos{};
    Ref<DivivUvozev::Transform> _transform;
    Vector3 _deltaScale{2, 2, 0};
    Vector3 _deltaDirection{15, 20, 0};
    Vector3 _initScale{};

    void Awake();
    void Start();
    void Enable();
    void Disable();
    Ref<System::Collections::IEnumerator> ZZZCoro();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SleepingZZZSc>& b);

private:
    void Rest();
    void Shown(bool shown);
};
