/*
 * Each rule here is a separate component that switches its own object or parts of it. The platform
 * and level rules decide once, in Awake or Start, and deactivate the whole object. The internet
 * rule keeps listening to InternetVerifier until it is destroyed, so it switches only the renderer
 * and collider. DisableButton acts when its methods are called, and DisableWhenInvisible follows
 * the renderer's visibility messages.
 */
#include "Game/Screens/ShowHideRules.h"

#include <algorithm>

#include "Game/Classroom/GameController.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Physics2D/Physics2D.h"

namespace
{
// Both level rules compare against this number, so limits and lists are written as the player
// counts: the controller's 0 is level 1.
int32_t ShownLevelNumber() { return GameController::GetCurrentLevel() + 1; }
} // namespace

void DisableByPlatform::Start() { gameObject()->SetActive(iOS); }

void DisableOnExtraLevels::Start()
{
    // Level 100, the controller's 99, stays visible; level 101 is the first one hidden. The rule
    // never activates an object, so one that is already inactive stays so.
    if (ShownLevelNumber() > kRegularLevels)
        gameObject()->SetActive(false);
}

void DisabledOnLevels::Start()
{
    const int32_t level = ShownLevelNumber();
    // With Levels holding 1 and 5, the controller's level 4 counts as 5 and hides the object. An
    // empty list hides nothing.
    if (std::find(Levels.begin(), Levels.end(), level) != Levels.end())
        gameObject()->SetActive(false);
}

void PlatformSpecificEnable::Awake()
{
    const DivivUvozev::RuntimePlatform platform = DivivUvozev::Application::platform();
    // An empty list matches no platform, so the object is then deactivated everywhere. Doing this
    // in Awake keeps the object's Start methods from running on a platform that is not listed.
    if (std::find(EnabledPlatforms.begin(), EnabledPlatforms.end(), platform) == EnabledPlatforms.end())
        gameObject()->SetActive(false);
}

// Start and OnDestroy both build their handler here, so the one removed names the same object and
// method as the one added.
Ref<InternetVerifier::StatusHandler> DisplayAccordingToInternetConnection::Handler()
{
    return InternetVerifier::StatusHandler::New<&DisplayAccordingToInternetConnection::HideOrShow>(Ref(this));
}

void DisplayAccordingToInternetConnection::Start()
{
    _verifier = InternetVerifier::Instance();
    if (_verifier)
        _verifier->OnInternetStatusChanged += Handler();
    // The event reports changes only, so the present state is applied once by hand. Subscribing
    // first means no change is lost in between.
    HideOrShow(InternetVerifier::HasInternetConnection());
}

void DisplayAccordingToInternetConnection::OnDestroy()
{
    // The stored verifier is the one Start subscribed to. Moving it out empties the field, so the
    // handler is removed once at most, and not at all if Start never ran.
    if (Ref<InternetVerifier> verifier = std::move(_verifier))
        verifier->OnInternetStatusChanged -= Handler();
}

void DisplayAccordingToInternetConnection::HideOrShow(bool show)
{
    // The renderer and the collider are handled separately, so an object with just one of them
    // still follows the connection.
    if (Ref<DivivUvozev::Renderer> renderer = GetComponent<DivivUvozev::Renderer>())
        renderer->set_enabled(show);
    if (Ref<DivivUvozev::Collider2D> collider = GetComponent<DivivUvozev::Collider2D>())
        collider->set_enabled(show);
}

void DisableButton::SetTouchable(bool on)
{
    DivivUvozev::Debug::Log(System::String::New(on ? "Enable" : "Disable"));
    // Only a BoxCollider2D is switched; a button with another collider shape, or none, gets the
    // log line and nothing else.
    if (Ref<DivivUvozev::BoxCollider2D> collider = GetComponent<DivivUvozev::BoxCollider2D>())
        collider->set_enabled(on);
}

void DisableButton::Disable() { SetTouchable(false); }

void DisableButton::Enable() { SetTouchable(true); }

void DisableByPlatform::DescribeScriptClass(ScriptRuntime::ClassBuilder<DisableByPlatform>& b)
{
    b.Name("", "DisableByPlatform")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("Android", &DisableByPlatform::Android, ScriptRuntime::kFieldPublic)
        .Field("iOS", &DisableByPlatform::iOS, ScriptRuntime::kFieldPublic)
        .Method<&DisableByPlatform::Start>("Start");
}

void DisableOnExtraLevels::DescribeScriptClass(ScriptRuntime::ClassBuilder<DisableOnExtraLevels>& b)
{
    b.Name("", "DisableOnExtraLevels").Base<DivivUvozev::MonoBehaviour>().Method<&DisableOnExtraLevels::Start>("Start");
}

void DisableOnTutorial::DescribeScriptClass(ScriptRuntime::ClassBuilder<DisableOnTutorial>& b)
{
    b.Name("", "DisableOnTutorial").Base<DivivUvozev::MonoBehaviour>().Method<&DisableOnTutorial::Start>("Start");
}

void DisabledOnLevels::DescribeScriptClass(ScriptRuntime::ClassBuilder<DisabledOnLevels>& b)
{
    b.Name("", "DisabledOnLevels")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("Levels", &DisabledOnLevels::Levels, ScriptRuntime::kFieldPublic)
        .Method<&DisabledOnLevels::Start>("Start");
}

void PlatformSpecificEnable::DescribeScriptClass(ScriptRuntime::ClassBuilder<PlatformSpecificEnable>& b)
{
    b.Name("", "PlatformSpecificEnable")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("EnabledPlatforms", &PlatformSpecificEnable::EnabledPlatforms, ScriptRuntime::kFieldPublic)
        .Method<&PlatformSpecificEnable::Awake>("Awake");
}

void DisplayAccordingToInternetConnection::DescribeScriptClass(
    ScriptRuntime::ClassBuilder<DisplayAccordingToInternetConnection>& b)
{
    using D = DisplayAccordingToInternetConnection;
    // The verifier is found anew in Start, so the field is kept out of the serialized data.
    b.Name("", "DisplayAccordingToInternetConnection")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_verifier", &DisplayAccordingToInternetConnection::_verifier,
                ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&D::Start>("Start")
        .Method<&D::OnDestroy>("OnDestroy")
        .Method<&D::HideOrShow>("HideOrShow");
}

void DisableButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<DisableButton>& b)
{
    b.Name("", "DisableButton")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&DisableButton::Disable>("Disable")
        .Method<&DisableButton::Enable>("Enable");
}

void DisableWhenInvisible::DescribeScriptClass(ScriptRuntime::ClassBuilder<DisableWhenInvisible>& b)
{
    b.Name("", "DisableWhenInvisible")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&DisableWhenInvisible::OnBecameInvisible>("OnBecameInvisible")
        .Method<&DisableWhenInvisible::OnBecameVisible>("OnBecameVisible");
}
