#pragma once
// Brenvik.Plugins.ZOLT.ZoltLocationListnerService: re-raises the location notices (loaded, failed, shown, closed, configuration loaded) of the event system for
// the game, on its own game object of that name.
#include "Sdk/Scripts/ZoltEventSystem.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltLocationListnerService : public ZoltSingleton<ZoltLocationListnerService>
{
public:
    DivivUvozev::ScriptEvent<ZoltTextNotice> onLocationLoadedEvent;
    DivivUvozev::ScriptEvent<ZoltTwoTextNotice> onLocationFailedEvent;
    DivivUvozev::ScriptEvent<ZoltTextNotice> onShownEvent;
    DivivUvozev::ScriptEvent<ZoltTextNotice> onClosedEvent;
    DivivUvozev::ScriptEvent<ZoltNotice> onConfigurationLoadedEvent;

    void OnLocationLoaded(Ref<System::String> location) { onLocationLoadedEvent.Invoke(location); }
    void OnLocationFailed(Ref<System::String> location, Ref<System::String> error) { onLocationFailedEvent.Invoke(location, error); }
    void OnShown(Ref<System::String> location) { onShownEvent.Invoke(location); }
    void OnClosed(Ref<System::String> location) { onClosedEvent.Invoke(location); }
    void OnConfigurationLoaded() { onConfigurationLoadedEvent.Invoke(); }
    Ref<System::String> Name() { return gameObject()->name(); }
    void Init() {}
    // Hands the analytics facade to the event system for the location events.
    void SetAnalyticsDelegate(Ref<System::Object> analytics);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltLocationListnerService>& b);

protected:
    void Awake() override;
    void OnDestroy() override;
};
} // namespace Brenvik::Plugins::ZOLT
