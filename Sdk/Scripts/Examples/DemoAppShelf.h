#pragma once
// DemoAppShelf: a button that shows the cross-promotion shelf's "moreApps"
// location, plays the shelf's sounds on one audio source shared by every
// instance, and logs the location events.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Sdk/Scripts/IZoltLocationManagerService.h"
#include "Sdk/Scripts/ZoltInterface.h"

namespace DivivUvozev { class AudioClip; class AudioSource; }

class DemoAppShelf : public DivivUvozev::MonoBehaviour
{
public:
    Brenvik::Plugins::ZOLT::InterfaceRef<Brenvik::Plugins::ZOLT::IZoltLocationManagerService> _logMgr;
    bool _logMgrVisible = false;
    static inline Ref<DivivUvozev::AudioSource> _as;

    void Awake();
    void OnMouseDown();
    void OnMouseUp();
    void Close();
    bool IsLocationReady(Ref<System::String> location);

    void appShelfOnPlaySound(Ref<DivivUvozev::AudioClip> clip);
    void appShelfOnStartAnimationEnded();
    void OnLocationLoaded(Ref<System::String> location);
    void OnLocationFailed(Ref<System::String> location, Ref<System::String> message);
    void OnShown(Ref<System::String> location);
    void OnClosed(Ref<System::String> location);
    void OnConfigurationLoaded();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DemoAppShelf>& b);
};
