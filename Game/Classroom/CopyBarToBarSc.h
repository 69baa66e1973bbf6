#pragma once
// CopyBarToBarSc: the flying copy. When a chunk completes, the classmate's
// meter sprite drops away for a moment, then glides and spins onto the
// progress bar; one object in the level, reused for every flight.
#include <cstdint>

#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

class ProgressBarFrameSc;

class CopyBarToBarSc : public DivivUvozev::MonoBehaviour
{
public:
    using Vector3 = DivivUvozev::Vector3;

    // How far the drop moves per frame, down then left, in the copy's own axes.
    static constexpr float kDropDown = 12;
    static constexpr float kDropLeft = 10;
    static constexpr float kLandingDistance = 0.01f;

    Vector3 targetPosition{};
    float pace = 0;
    float rotatePace = 0;
    float firstAnimTime = 0;
    Ref<DivivUvozev::SpriteRenderer> _spriteRenderer;
    Vector3 _initialPosition{};
    float _movingTime = 0;
    DivivUvozev::Quaternion _initialRotation{0, 0, 0, 1};
    Ref<ProgressBarFrameSc> _progBarFront;
    int32_t _fullMateCheatingBar = 0;
    bool secondAnim = false;
    float _firstAnimTime = 0;
    bool _accumulateAnswersHere = false;

    void Start();
    void Update();
    void ActivateAtPosition(Vector3 position, Ref<DivivUvozev::Sprite> sprite, int32_t answers);
    bool AccumulateAnswersAtBar() const { return _accumulateAnswersHere; }
    // `frame` when set, else the frame of the object tagged "ProgBarFrame" (logged when missing).
    static Ref<ProgressBarFrameSc> GetProgressBarFrame(Ref<ProgressBarFrameSc> frame);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CopyBarToBarSc>& b);

private:
    void Drop(float deltaTime);
    void Glide(float deltaTime);
    void Land();
    void Spin(float degrees);
};
