/*
 * Gives a popup button its pressed look and click sound. Awake records the resting scale, OnEnable
 * puts it back, and Start prepares an audio source and a clip for the presses that follow. Press
 * and release multiply and divide the current scale by the same factor, so they must come in pairs
 * to end where they began.
 */
#include "Game/Screens/PopUpButtonPressedAnimSc.h"

#include "Game/Classroom/GameController.h"
#include "Game/Screens/TouchUtils.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"

// Must run before OnEnable, which writes _orgScale back to the transform; the engine calls them in
// that order.
void PopUpButtonPressedAnimSc::Awake() { _orgScale = transform()->localScale(); }

// A button disabled while held down may miss its release, so enabling it starts again from the
// recorded scale.
void PopUpButtonPressedAnimSc::OnEnable() { transform()->set_localScale(_orgScale); }

void PopUpButtonPressedAnimSc::Start()
{
    _as = gameObject()->AddComponent<DivivUvozev::AudioSource>();
    if (Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::FindWithTag(System::String::New("GameController"));
        holder.Get())
    {
        _gameController = holder->GetComponent<GameController>();
        if (_gameController.Get())
            _ac = _gameController->buttonPressedAC;
    }
    // The fallback serves three cases: no tagged object, no GameController on it, or a controller
    // whose clip is not set.
    if (!_ac.Get())
        _ac = DivivUvozev::As<DivivUvozev::AudioClip>(DivivUvozev::Resources::Load(System::String::New(kClickSound)));
}

void PopUpButtonPressedAnimSc::OnMouseDown()
{
    if (Brenvik::TouchUtils::IsTouchingUGUI())
        return;
    // Relative to the current scale: a button at 1 goes to 0.9, and the division in OnMouseUp
    // brings it back to 1.
    transform()->set_localScale(transform()->localScale() * kPressedScale);
    // A build without the click sound stays silent.
    if (_ac.Get() && _as.Get())
        _as->PlayOneShot(_ac);
}

void PopUpButtonPressedAnimSc::OnMouseUp()
{
    if (Brenvik::TouchUtils::IsTouchingUGUI())
        return;
    transform()->set_localScale(transform()->localScale() / kPressedScale);
}

void PopUpButtonPressedAnimSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<PopUpButtonPressedAnimSc>& b)
{
    using P = PopUpButtonPressedAnimSc;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "PopUpButtonPressedAnimSc")
        .Base<ClickEventBtn>()
        .Field("_as", &P::_as, kept)
        .Field("_gameController", &P::_gameController, kept)
        .Field("_ac", &P::_ac, kept)
        .Field("_orgScale", &P::_orgScale, kept)
        .Method<&P::Awake>("Awake")
        .Method<&P::OnEnable>("OnEnable")
        .Method<&P::Start>("Start")
        .Method<&P::OnMouseDown>("OnMouseDown")
        .Method<&P::OnMouseUp>("OnMouseUp");
}

void PopUpButtonPressedAnimScMap::Start()
{
    // This variant's Awake and OnEnable are empty, so the scale is recorded here and enabling the
    // button again does not reset it.
    _orgScale = transform()->localScale();
    PopUpButtonPressedAnimSc::Start();
}

void PopUpButtonPressedAnimScMap::DescribeScriptClass(ScriptRuntime::ClassBuilder<PopUpButtonPressedAnimScMap>& b)
{
    using P = PopUpButtonPressedAnimScMap;
    b.Name("", "PopUpButtonPressedAnimScMap")
        .Base<PopUpButtonPressedAnimSc>()
        .Method<&P::Awake>("Awake")
        .Method<&P::OnEnable>("OnEnable")
        .Method<&P::Start>("Start");
}
