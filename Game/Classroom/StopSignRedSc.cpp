/*
 * Runs a countdown that shows a sign above a parent transform and then switches it off.
 * SetInitialTransform must supply the parent before SetActivateTimer, which places the sign, loads
 * the timer and turns on both the child's renderer and the object. Update counts down while the
 * renderer is enabled, and UnRender turns both off again.
 */
#include "Game/Classroom/StopSignRedSc.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"

void StopSignRedSc::Start()
{
    _spriteRenderer = GetChildSpriteRenderer();
    if (Ref<DivivUvozev::AudioSource> source = audio(); source != nullptr && stopSignAC != nullptr)
        source->PlayOneShot(stopSignAC);
}

Ref<DivivUvozev::SpriteRenderer> StopSignRedSc::GetChildSpriteRenderer()
{
    // GetChild(0) needs a child to exist, so a sign without one yields null here.
    if (transform()->childCount() == 0)
        return nullptr;
    return transform()->GetChild(0)->GetComponent<DivivUvozev::SpriteRenderer>();
}

void StopSignRedSc::SetActivateTimer(float timer)
{
    if (_parentTransform == nullptr)
        ScriptRuntime::ThrowNullReference();
    const DivivUvozev::Vector3 at = _parentTransform->position();
    _initialPos = DivivUvozev::Vector3{at.x + kBaseOffset.x, at.y + kBaseOffset.y, at.z + kBaseOffset.z};
    // Activation can come before Start has run, so the renderer is looked up here too.
    if (_spriteRenderer == nullptr)
        _spriteRenderer = GetChildSpriteRenderer();
    _timer = timer;
    _fullTime = timer;
    // With the default yOffset of 150, a parent at y 100 gives a base of 120 and a sign at 270.
    transform()->set_position(DivivUvozev::Vector3{_initialPos.x, _initialPos.y + yOffset, _initialPos.z});
    if (_spriteRenderer == nullptr)
        ScriptRuntime::ThrowNullReference();
    _spriteRenderer->set_enabled(true);
    gameObject()->SetActive(true);
}

void StopSignRedSc::Update()
{
    // A negative timer means the countdown is over; exactly 0 still counts as running.
    if (_spriteRenderer == nullptr || !_spriteRenderer->enabled() || _timer < 0)
        return;
    _timer -= DivivUvozev::Time::deltaTime();
    if (_timer < 0)
        UnRender();
}

void StopSignRedSc::UnRender()
{
    if (_spriteRenderer != nullptr)
        _spriteRenderer->set_enabled(false);
    // An inactive object gets no Update, so showing the sign again takes another SetActivateTimer.
    gameObject()->SetActive(false);
}

void StopSignRedSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<StopSignRedSc>& b)
{
    using S = StopSignRedSc;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "StopSignRedSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("stopSignAC", &S::stopSignAC)
        .Field("yOffset", &S::yOffset)
        .Field("_spriteRenderer", &S::_spriteRenderer, kept)
        .Field("_timer", &S::_timer, kept)
        .Field("_fullTime", &S::_fullTime, kept)
        .Field("_initialPos", &S::_initialPos, kept)
        .Field("_parentTransform", &S::_parentTransform, kept)
        .Method<&S::Start>("Start")
        .Method<&S::Update>("Update")
        .Method<&S::SetInitialTransform>("SetInitialTransform")
        .Method<&S::SetActivateTimer>("SetActivateTimer")
        .Method<&S::UnRender>("UnRender")
        .Method<&S::CandyPowerUpActivated>("CandyPowerUpActivated")
        .Method<&S::GoDown>("GoDown")
        .Method<&S::GetCurrentTimer>("GetCurrentTimer");
}
