/*
 * Turns mouse messages on a sprite into a click sound and a change of scale. Start has to run
 * first: it stores the resting scale that press and release both work from, and finds or adds the
 * audio source. The clip is the object's own, or else a default shared by all instances.
 */
#include "Game/Screens/ZQUButtonPressedAnimSc.h"

#include "Game/Screens/TouchUtils.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Input/Input.h"

bool ZQUButtonPressedAnimSc::IgnoresTouch()
{
    return Brenvik::TouchUtils::IsTouchingUGUI() || DivivUvozev::Input::touchCount() > 1;
}

void ZQUButtonPressedAnimSc::Start()
{
    _initialScale = transform()->localScale();
    _as = GetComponent<DivivUvozev::AudioSource>();
    if (!_as)
        _as = gameObject()->AddComponent<DivivUvozev::AudioSource>();
}

void ZQUButtonPressedAnimSc::OnMouseDown()
{
    if (IgnoresTouch())
        return;
    // Loaded on the first accepted press of any button. If the load gives no audio clip the field
    // stays null and the next press tries again.
    if (!_defaultSound)
        _defaultSound = DivivUvozev::As<DivivUvozev::AudioClip>(DivivUvozev::Resources::Load(System::String::New(kDefaultSound)));
    // The button keeps the default as its own clip, so a later SetDefaultSound no longer affects
    // it.
    if (_defaultSound && !ac)
        ac = _defaultSound;
    if (_as && ac)
        _as->PlayOneShot(ac);
    // Computed from the stored scale, so repeated presses do not add up: 2.0 gives 1.8 each time.
    transform()->set_localScale(_initialScale * kPressedScale);
}

void ZQUButtonPressedAnimSc::OnMouseUp()
{
    if (IgnoresTouch())
        return;
    transform()->set_localScale(_initialScale);
}

void ZQUButtonPressedAnimSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUButtonPressedAnimSc>& b)
{
    using Z = ZQUButtonPressedAnimSc;
    const auto hidden = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "ZQUButtonPressedAnimSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_as", &Z::_as, hidden)
        .Field("ac", &Z::ac, ScriptRuntime::kFieldPublic)
        .Field("_initialScale", &Z::_initialScale, hidden)
        .Method<&Z::SetDefaultSound>("SetDefaultSound")
        .Method<&Z::Start>("Start")
        .Method<&Z::OnMouseDown>("OnMouseDown")
        .Method<&Z::OnMouseUp>("OnMouseUp");
}
