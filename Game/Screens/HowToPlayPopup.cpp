/*
 * Runs the how-to-play popup from opening to closing. The open button creates the prefab, the
 * popup keeps the current step and swaps one sprite, and the next and close buttons forward their
 * clicks to the popup on their parent object. The popup can end through ClosePopup or, for the
 * animated variant, through OnHideComplete; both destroy the object and tell the level controller
 * if there is one.
 */
#include "Game/Screens/HowToPlayPopup.h"

#include "Game/Classroom/GameController.h"
#include "Game/Screens/InstantiateGUIPrefab.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
// Looks one level up only, so a button must be a direct child of the object that carries the
// popup. A missing parent or popup throws here, which lets the callers use the result unchecked.
Ref<HowToPlayPopup> HowToPlayOfParent(DivivUvozev::MonoBehaviour& button)
{
    Ref<DivivUvozev::Transform> parent = button.transform()->parent();
    Ref<HowToPlayPopup> popup = parent.Get() ? parent->GetComponent<HowToPlayPopup>() : nullptr;
    if (!popup.Get())
        ScriptRuntime::ThrowNullReference();
    return popup;
}
} // namespace

void HowToPlayButton::Start() { _gameController = GameController::GetInstance(); }

// CreatePrefab turns this name into "Prefabs/GUI/HowToPlay"; in a scene without a canvas the click
// has no effect.
void HowToPlayButton::OnMouseUpAsButton() { InstantiateGUIPrefab::CreatePrefab(System::String::New("HowToPlay")); }

void HowToPlayButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<HowToPlayButton>& b)
{
    b.Name("", "HowToPlayButton")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_gameController", &HowToPlayButton::_gameController, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&HowToPlayButton::Start>("Start")
        .Method<&HowToPlayButton::OnMouseUpAsButton>("OnMouseUpAsButton");
}

void HowToPlayPopup::Awake()
{
    // A camera already in the scene is reused, and the prefab is instantiated only when none
    // carries the tag. ClosePopup leaves the camera alone.
    _foregroundCamera = DivivUvozev::GameObject::FindWithTag(System::String::New("ForegroundCamera"));
    if (!_foregroundCamera.Get())
        _foregroundCamera = DivivUvozev::As<DivivUvozev::GameObject>(DivivUvozev::Object::Instantiate(
            DivivUvozev::Resources::Load(System::String::New("Prefabs/ForegroundCamera"))));
}

void HowToPlayPopup::Start()
{
    _gameController = GameController::GetInstance();
    // The picture must sit on a child named "bg". Without that child or its sprite renderer,
    // _renderer stays null and the ShowStep call below throws.
    Ref<DivivUvozev::Transform> background = transform()->Find(System::String::New("bg"));
    _renderer = background.Get() ? background->GetComponent<DivivUvozev::SpriteRenderer>() : nullptr;
    _step = 0;
    ShowStep(firstStepSprite);
}

void HowToPlayPopup::ShowStep(const Ref<DivivUvozev::Sprite>& picture)
{
    if (!_renderer.Get())
        ScriptRuntime::ThrowNullReference();
    _renderer->set_sprite(picture);
}

void HowToPlayPopup::OnNextButtonPressed()
{
    // The first press finds step 0, shows the second picture and leaves step 1; the next press
    // finds step 1 and closes the popup.
    if (_step == 0)
        ShowStep(secondStepSprite);
    else if (_step == 1)
    {
        _step = 0;
        ShowStep(firstStepSprite);
        ClosePopup();
    }
    ++_step;
}

void HowToPlayPopup::ClosePopup()
{
    // The lines after Destroy still use this object, so they rely on the destruction taking effect
    // later than this call. Outside a level the controller is null and nobody is told.
    DivivUvozev::Object::Destroy(gameObject());
    if (_gameController.Get())
        _gameController->OnHowToPlayPopupClose();
}

void HowToPlayPopup::DescribeScriptClass(ScriptRuntime::ClassBuilder<HowToPlayPopup>& b)
{
    using P = HowToPlayPopup;
    // These fields are filled in by Awake and Start, so they are kept out of the serialized data;
    // only the two sprites come from the prefab.
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "HowToPlayPopup")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("firstStepSprite", &P::firstStepSprite, ScriptRuntime::kFieldPublic)
        .Field("secondStepSprite", &P::secondStepSprite, ScriptRuntime::kFieldPublic)
        .Field("_renderer", &P::_renderer, kept)
        .Field("_step", &P::_step, kept)
        .Field("_gameController", &P::_gameController, kept)
        .Field("_foregroundCamera", &P::_foregroundCamera, kept)
        .Method<&P::Awake>("Awake")
        .Method<&P::Start>("Start")
        .Method<&P::OnNextButtonPressed>("OnNextButtonPressed")
        .Method<&P::ClosePopup>("ClosePopup")
        .Method<&P::OnBackButtonPressed>("OnBackButtonPressed");
}

void HowToPlayNextButton::OnMouseUpAsButton() { HowToPlayOfParent(*this)->OnNextButtonPressed(); }

void HowToPlayNextButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<HowToPlayNextButton>& b)
{
    b.Name("", "HowToPlayNextButton")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&HowToPlayNextButton::OnMouseUpAsButton>("OnMouseUpAsButton");
}

void HowToPlayCloseButton::OnMouseUpAsButton() { HowToPlayOfParent(*this)->ClosePopup(); }

void HowToPlayCloseButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<HowToPlayCloseButton>& b)
{
    b.Name("", "HowToPlayCloseButton")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&HowToPlayCloseButton::OnMouseUpAsButton>("OnMouseUpAsButton");
}

// In a running level the screen stands at once; elsewhere it grows in.
void HowToPlayPopupInOut::Expand()
{
    // The depth is read first and put back in both branches, so centring the popup on x and y does
    // not change its z.
    const float z = transform()->position().z;
    // Returning here skips the base class's Expand, so full scale has to be set by hand.
    if (GameController::GetInstance().Get())
    {
        transform()->set_localScale({1, 1, 1});
        transform()->set_position({0, 0, z});
        return;
    }
    // Scale zero is set before the base Expand runs, so the popup starts from nothing.
    transform()->set_localScale({0, 0, 0});
    transform()->set_position({0, 0, z});
    PopUpInOutSc::Expand();
}

void HowToPlayPopupInOut::OnHideComplete()
{
    // The controller is fetched at this moment instead of being stored, and it is told before the
    // object is destroyed.
    if (Ref<GameController> controller = GameController::GetInstance(); controller.Get())
        controller->OnHowToPlayPopupClose();
    DivivUvozev::Object::Destroy(gameObject());
}

void HowToPlayPopupInOut::DescribeScriptClass(ScriptRuntime::ClassBuilder<HowToPlayPopupInOut>& b)
{
    b.Name("", "HowToPlayPopupInOut")
        .Base<PopUpInOutSc>()
        .Method<&HowToPlayPopupInOut::Expand>("Expand")
        .Method<&HowToPlayPopupInOut::OnHideComplete>("OnHideComplete");
}
