#pragma once
// thrownPapaerSc: a paper ball a classmate throws. It flies on a curve to
// its first child's position, covering throwPace of the remaining way per
// second, drops 400 units four times as fast and returns hidden to its
// start, ready for the next throw.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector3.h"

class thrownPapaerSc : public DivivUvozev::MonoBehaviour
{
public:
    // Within this distance of the point it flies to, a stage of the flight ends.
    static constexpr float kArrivalDistance = 20;
    static constexpr float kDropHeight = 400;
    static constexpr float kDropPaceFactor = 4;

    float throwPace = 0.05f;
    DivivUvozev::Vector3 _targetPosition{};
    DivivUvozev::Vector3 _initialPosition{};
    DivivUvozev::Vector3 _fallingPosition{};
    float _fallPace = 0;

    void Awake() {}
    void Start();
    void Update();
    void ThrowPaper();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<thrownPapaerSc>& b);

private:
    DivivUvozev::Renderer& Shown();
};
