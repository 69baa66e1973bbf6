/*
 * Flies one sprite in two stages, driven frame by frame from Update: ActivateAtPosition arms it,
 * Drop moves it until firstAnimTime has passed, Glide carries it to targetPosition and Land hides
 * it again. The renderer's enabled flag doubles as the in-flight state, so Update does nothing
 * between flights. secondAnim picks the stage, and _initialPosition holds first the launch point,
 * then the start of the glide. Start has to run before the first activation, because it finds the
 * renderer and records the rotation every flight begins with.
 */
#include "Game/Classroom/CopyBarToBarSc.h"

#include <algorithm>

#include "Game/Classroom/ProgressBarFrameSc.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"

Ref<ProgressBarFrameSc> CopyBarToBarSc::GetProgressBarFrame(Ref<ProgressBarFrameSc> frame)
{
    // A frame already in hand skips the tag search, so a caller can pass its own field and store
    // the result back. The result can still be null, which Land checks for.
    if (frame != nullptr)
        return frame;
    Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::FindWithTag(System::String::New("ProgBarFrame"));
    if (holder == nullptr)
    {
        DivivUvozev::Debug::Log(System::String::New("go null"));
        return nullptr;
    }
    frame = holder->GetComponent<ProgressBarFrameSc>();
    if (frame == nullptr)
        DivivUvozev::Debug::Log(System::String::New("Frame bar null"));
    return frame;
}

void CopyBarToBarSc::Start()
{
    _spriteRenderer = GetComponent<DivivUvozev::SpriteRenderer>();
    if (_spriteRenderer != nullptr)
        _spriteRenderer->set_enabled(false);
    _initialRotation = transform()->rotation();
    _progBarFront = GetProgressBarFrame(_progBarFront);
}

void CopyBarToBarSc::ActivateAtPosition(Vector3 position, Ref<DivivUvozev::Sprite> sprite, int32_t answers)
{
    _initialPosition = position;
    transform()->set_position(position);
    // Undoes the spin of the previous flight. Drop moves along the copy's own axes, so a leftover
    // rotation would send it off in another direction.
    transform()->set_rotation(_initialRotation);
    _movingTime = 0;
    _firstAnimTime = 0;
    if (_spriteRenderer == nullptr)
        ScriptRuntime::ThrowNullReference();
    _spriteRenderer->set_enabled(true);
    _spriteRenderer->set_sprite(std::move(sprite));
    _fullMateCheatingBar = answers;
    // Begins with the drop again, even when the call interrupts a glide.
    secondAnim = false;
}

void CopyBarToBarSc::Update()
{
    if (_spriteRenderer == nullptr || !_spriteRenderer->enabled())
        return;
    const float deltaTime = DivivUvozev::Time::deltaTime();
    if (!secondAnim)
        Drop(deltaTime);
    else
        Glide(deltaTime);
}

void CopyBarToBarSc::Spin(float degrees) { transform()->RotateAround(transform()->position(), Vector3::back(), degrees); }

void CopyBarToBarSc::Drop(float deltaTime)
{
    transform()->Translate(0, -kDropDown, 0);
    transform()->Translate(-kDropLeft, 0, 0);
    // Turns deltaTime degrees, about one degree a second, so the drop's axes hardly tilt.
    Spin(deltaTime);
    _firstAnimTime += deltaTime;
    if (_firstAnimTime <= firstAnimTime)
        return;
    secondAnim = true;
    // The glide starts where the drop ended. _movingTime is still 0 from the activation, so the
    // first interpolated position follows on without a jump.
    _initialPosition = transform()->position();
}

void CopyBarToBarSc::Glide(float deltaTime)
{
    if (Vector3::Distance(transform()->position(), targetPosition) <= kLandingDistance)
    {
        Land();
        return;
    }
    _movingTime += pace * deltaTime;
    // With a pace of 2, _movingTime reaches 1 after half a second. The clamp then puts the copy
    // exactly on the target, and the next Update finds the distance within kLandingDistance and
    // lands.
    transform()->set_position(Vector3::Lerp(_initialPosition, targetPosition, std::clamp(_movingTime, 0.0f, 1.0f)));
    Spin(rotatePace * deltaTime);
}

void CopyBarToBarSc::Land()
{
    if (_progBarFront != nullptr && _accumulateAnswersHere)
        _progBarFront->accumulateAnswers(_fullMateCheatingBar, 1);
    // Switching the renderer off ends the flight, so the answers above are added at most once per
    // activation.
    _spriteRenderer->set_enabled(false);
}

void CopyBarToBarSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<CopyBarToBarSc>& b)
{
    using C = CopyBarToBarSc;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "CopyBarToBarSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("targetPosition", &C::targetPosition)
        .Field("pace", &C::pace)
        .Field("rotatePace", &C::rotatePace)
        .Field("firstAnimTime", &C::firstAnimTime)
        .Field("_spriteRenderer", &C::_spriteRenderer, kept)
        .Field("_initialPosition", &C::_initialPosition, kept)
        .Field("_movingTime", &C::_movingTime, kept)
        .Field("_initialRotation", &C::_initialRotation, kept)
        .Field("_progBarFront", &C::_progBarFront, kept)
        .Field("_fullMateCheatingBar", &C::_fullMateCheatingBar, kept)
        .Field("secondAnim", &C::secondAnim, kept)
        .Field("_firstAnimTime", &C::_firstAnimTime, kept)
        .Field("_accumulateAnswersHere", &C::_accumulateAnswersHere, ScriptRuntime::kFieldPrivate)
        .Method<&C::Start>("Start")
        .Method<&C::Update>("Update")
        .Method<&C::ActivateAtPosition>("ActivateAtPosition")
        .Method<&C::AccumulateAnswersAtBar>("AccumulateAnswersAtBar")
        .Method<&C::GetProgressBarFrame>("GetProgressBarFrame");
}
