#pragma once
// Brenvik.Plugins.ZOLT.ZoltStartupListnerService: re-raises the native SDK's
// start-up notices (configuration ready, SDK ready) for the game, on its
// own game object of that name.
#include "Sdk/Scripts/ZoltEventSystem.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltStartupListnerService : public ZoltSingleton<ZoltStartupListnerService>
{
public:
    DivivUvozev::ScriptEvent<ZoltNotice> onConfigurationReady;
    DivivUvozev::ScriptEvent<ZoltNotice> onZoltReady;

    void OnConfigurationReady() { onConfigurationReady.Invoke(); }
    void OnZOLTReady() { onZoltReady.Invoke(); }
    Ref<System::String> Name() { return gameObject()->name(); }
    void Init() {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltStartupListnerService>& b);

protected:
    void Awake() override;
    void OnDestroy() override;
};
} // namespace Brenvik::Plugins::ZOLT
