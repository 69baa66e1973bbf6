#pragma once
// Rules that show or hide a scene object: by platform, by level (the level
// number is the controller's current level + 1), by the internet
// connection, by the button's own switches, and by visibility.
#include "Game/Screens/InternetVerifier.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

// Active exactly when iOS is set; this player runs as the phone.
class DisableByPlatform : public DivivUvozev::MonoBehaviour
{
public:
    bool Android = false;
    bool iOS = false;

    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DisableByPlatform>& b);
};

// Hidden on the extra levels (above kRegularLevels).
class DisableOnExtraLevels : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr int32_t kRegularLevels = 100;

    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DisableOnExtraLevels>& b);
};

class DisableOnTutorial : public DivivUvozev::MonoBehaviour
{
public:
    void Start() {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DisableOnTutorial>& b);
};

// Hidden on the levels listed by number.
class DisabledOnLevels : public DivivUvozev::MonoBehaviour
{
public:
    System::ArrayOf<int32_t> Levels = System::ArrayOf<int32_t>::New(0);

    void Start();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DisabledOnLevels>& b);
};

// Deactivated at Awake on platforms not listed.
class PlatformSpecificEnable : public DivivUvozev::MonoBehaviour
{
public:
    System::ArrayOf<DivivUvozev::RuntimePlatform> EnabledPlatforms = System::ArrayOf<DivivUvozev::RuntimePlatform>::New(0);

    void Awake();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PlatformSpecificEnable>& b);
};

// The renderer and the 2D collider are on exactly while online; the object stays active.
class DisplayAccordingToInternetConnection : public DivivUvozev::MonoBehaviour
{
public:
    void Start();
    void OnDestroy();
    void HideOrShow(bool show);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DisplayAccordingToInternetConnection>& b);

private:
    Ref<InternetVerifier> _verifier;
    Ref<InternetVerifier::StatusHandler> Handler();
};

// Switches the button's 2D collider, so that it ignores touches or takes them again.
class DisableButton : public DivivUvozev::MonoBehaviour
{
public:
    void Disable();
    void Enable();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DisableButton>& b);

private:
    void SetTouchable(bool on);
};

// This component is on exactly while its object's renderer is seen by a camera.
class DisableWhenInvisible : public DivivUvozev::MonoBehaviour
{
public:
    void OnBecameInvisible() { set_enabled(false); }
    void OnBecameVisible() { set_enabled(true); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DisableWhenInvisible>& b);
};
